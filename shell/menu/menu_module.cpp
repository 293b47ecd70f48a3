#include "shell/menu/menu_module.h"

#include <QGraphicsScene>

#include <cmath>

#include "art/palette.h"
#include "platform/stage.h"
#include "platform/utf8.h"
#include "shell/menu/menu_texts.h"

namespace tid {

namespace {

namespace pal = palette;

constexpr QRectF kPageBox(28, 186, 744, 920);  // where the information pages lie, above the info panel

Rect* plainButton(Node& parent, QRectF box, const QString& caption, look::Icon icon, bool primaryStyle) {
    auto b = look::textButton(parent, box, caption, primaryStyle);
    b.caption->setWidth(box.width() - 80);
    b.caption->setAlign(Align::Left);
    b.caption->setX(box.left() + 68);
    auto* glyph =
        parent.make<Painted>(QRectF(box.left() + 14, box.center().y() - 22, 44, 44),
                             [icon, primaryStyle](QPainter& p, const QRectF& r) {
                                 look::drawIcon(p, icon, r, primaryStyle ? pal::card : pal::primaryDark);
                             });
    glyph->setMouseEnabled(false);
    return b.plate;
}

}  // namespace

// ---- InfoPage ----

InfoPage::InfoPage(Clock& clock, int openFrame, bool secondStop, const QString& title, QRectF box,
                   Node* parent)
    : Clip(clock, secondStop ? openFrame + 1 : openFrame, parent), openFrame_(openFrame) {
    sheet_ = make<Node>();
    auto* plate = sheet_->make<Rect>(box, pal::card, look::kRadius);
    plate->setStroke(pal::primary, 3);
    plate->setDecor(false);  // the open page takes the presses meant for what lies beneath it
    auto* heading = sheet_->make<Text>(title, 34, pal::primaryDark);
    heading->setBold(true);
    heading->moveTo(box.left() + 32, box.top() + 26);
    body = sheet_->make<Node>();
    body->moveTo(box.left() + 32, box.top() + 96);
    auto close = look::textButton(*sheet_, QRectF(box.right() - 184, box.top() + 20, 160, 60),
                                  u(menu::kCloseLabel), false);
    btn_closepop = close.plate;
    setScript(1, [this] { stop(); });
    setScript(openFrame, [this] {
        stop();
        if (onOpen) onOpen();
    });
    if (secondStop) setScript(openFrame + 1, [this] { stop(); });
    setOnShow([this](int f) { draw(f); });
    gotoAndStop(1);
}

void InfoPage::draw(int frame) {
    // Closed at frame 1; the opening run slides the sheet up and fades it in.
    setVisible(frame > 1);
    const double t = std::min(1.0, (frame - 1) / double(openFrame_ - 1));
    const double e = 1 - (1 - t) * (1 - t);
    sheet_->setOpacity(e);
    sheet_->setY(48 * (1 - e));
}

// ---- MenuModule ----

MenuModule::MenuModule(ModuleContext& context) : root_(std::make_unique<Node>()), clock_(context.clock) {
    build();
}

MenuModule::~MenuModule() = default;

void MenuModule::halt() {
    for (InfoPage* p : {mc_innehall, mc_omatt, mc_omvuk, omatt_innehall}) p->stop();
}

void MenuModule::attach(Shell& shell) {
    // Bound to the shell, which shows no navigation on the menu.
    root_mc_ = &shell;
    root_mc_->hideNavi();
}

void MenuModule::build() {
    Node& r = *root_;
    auto* heading = r.make<Text>(u(menu::kMenuHeading), 56, pal::primaryDark);
    heading->setBold(true);
    heading->setWidth(800);
    heading->setAlign(Align::Center);
    heading->moveTo(0, 184);
    auto* sub = r.make<Text>(u(menu::kMenuSubtitle), look::kTextSize + 2, pal::inkSoft);
    sub->setWidth(800);
    sub->setAlign(Align::Center);
    sub->moveTo(0, 258);
    auto* instruction = r.make<Text>(u(menu::kMenuInstruction), look::kTextSize + 4, pal::ink);
    instruction->setBold(true);
    instruction->setWidth(800);
    instruction->setAlign(Align::Center);
    instruction->moveTo(0, 300);

    // Ten chapter buttons, two columns of five.
    static const char* const addresses[10] = {"1.2", "2.1", "3.1", "4.1", "5.1",
                                              "6.1", "7.1", "8.1", "9.1", "10.1"};
    for (int i = 0; i < 10; ++i) {
        const int row = i / 2;
        const double x = i % 2 ? 408 : 28, y = 350 + 164.0 * row;
        const QRectF box(x, y, 364, 150);
        auto* plate = r.make<Rect>(box, pal::card, look::kRadius);
        plate->setStroke(pal::line, 2);
        plate->setDecor(false);
        plate->setHandCursor(true);
        plate->setName(QStringLiteral("btn_%1").arg(i + 1));
        r.make<Picture>(look::picture(QStringLiteral("chapter%1").arg(i + 1, 2, 10, QLatin1Char('0'))),
                        QRectF(x + 10, y + 12, 168, 126));
        auto* badge = r.make<Painted>(QRectF(x + 190, y + 14, 40, 40), [](QPainter& p, const QRectF& b) {
            p.setPen(Qt::NoPen);
            p.setBrush(pal::primary);
            p.drawEllipse(b);
        });
        (void)badge;
        auto* num = r.make<Text>(QString::number(i + 1), look::kTextSize, pal::card);
        num->setBold(true);
        num->setWidth(40);
        num->setAlign(Align::Center);
        num->moveTo(x + 190, y + 20);
        auto* title = r.make<Text>(u(menu::kChapterTitles[i]), 25, pal::ink);
        title->setBold(true);
        title->setWidth(164);
        title->moveTo(x + 190, y + 62);
        const QString address = QString::fromLatin1(addresses[i]);
        // kap1 .. kap10: each passes its fixed address on.
        plate->on(PointerType::Click, [this, address](PointerEvent&) { root_mc_->jumpFromChild(address); });
        btn[i] = plate;
    }

    btn_info = plainButton(r, QRectF(250, 1182, 300, 72), u(menu::kInfoButton), look::Icon::Info, false);

    // The info panel: a sheet along the bottom, so that it stays usable beside an open page.
    mc_info = r.make<Node>();
    {
        auto* veil = mc_info->make<Rect>(QRectF(0, 170, 800, 950), QColor(45, 42, 50, 110));
        veil->setDecor(false);  // presses beside the panel do not reach the chapter buttons
        const QRectF box(0, 1120, 800, 160);
        auto* plate = mc_info->make<Rect>(box, pal::card, 0);
        plate->setStroke(pal::primary, 3);
        plate->setDecor(false);
        auto* t = mc_info->make<Text>(u(menu::kInfoPanelTitle), 26, pal::primaryDark);
        t->setBold(true);
        t->moveTo(28, box.top() + 14);
        info_btn_innehall = plainButton(*mc_info, QRectF(20, 1180, 206, 72), u(menu::kContentsButton),
                                        look::Icon::Menu, true);
        info_btn_omatt = plainButton(*mc_info, QRectF(238, 1180, 230, 72), u(menu::kAboutWorkingButton),
                                     look::Icon::Next, true);
        info_btn_omvuk = plainButton(*mc_info, QRectF(480, 1180, 206, 72), u(menu::kAboutCourseButton),
                                     look::Icon::Info, true);
        auto* close = mc_info->make<Rect>(QRectF(700, 1180, 80, 72), pal::card, look::kRadius);
        close->setStroke(pal::primary, 2);
        close->setDecor(false);
        close->setHandCursor(true);
        close->setName(u(menu::kCloseLabel));
        auto* cross = mc_info->make<Painted>(QRectF(716, 1192, 48, 48), [](QPainter& p, const QRectF& b) {
            look::drawIcon(p, look::Icon::Close, b, pal::primaryDark);
        });
        cross->setMouseEnabled(false);
        info_btn_closepop = close;
    }

    auto contentsPage = [this](Node& parent) {
        auto* page = parent.make<InfoPage>(clock_, 13, true, u(menu::kContentsTitle), kPageBox);
        double y = 0;
        for (int i = 0; i < 10; ++i) {
            auto* line = page->body->make<Text>(u(menu::kContentsLines[i]), 26, pal::ink);
            line->setBold(true);
            line->moveTo(0, y);
            auto* detail =
                page->body->make<Text>(u(menu::kContentsDetails[i]), look::kSmallSize, pal::inkSoft);
            detail->setWidth(640);
            detail->moveTo(38, y + 34);
            y += 34 + detail->box().height() + 16;
        }
        // Closed again.
        page->onOpen = [page, attached = std::make_shared<bool>(false)] {
            if (*attached) return;
            *attached = true;
            page->btn_closepop->on(PointerType::Click, [page](PointerEvent&) { page->gotoAndStop(1); });
        };
        return page;
    };
    auto paragraphs = [](InfoPage& page, auto& list) {
        double y = 0;
        for (const auto& para : list) {
            auto* t = page.body->make<Text>(u(para), 23, pal::ink);
            t->setWidth(680);
            t->moveTo(0, y);
            y += t->box().height() + 16;
        }
    };

    mc_innehall = contentsPage(r);

    mc_omatt = r.make<InfoPage>(clock_, 18, false, u(menu::kAboutWorkingTitle), kPageBox);
    paragraphs(*mc_omatt, menu::kAboutWorkingParagraphs);
    omatt_btn_innehall =
        look::textButton(*mc_omatt, QRectF(kPageBox.right() - 370, kPageBox.top() + 20, 172, 60),
                         u(menu::kContentsButton), false)
            .plate;
    omatt_innehall = contentsPage(*mc_omatt);
    mc_omatt->onOpen = [this, attached = std::make_shared<bool>(false)] {
        if (*attached) return;
        *attached = true;
        mc_omatt->btn_closepop->on(PointerType::Click, [this](PointerEvent&) {
            // Closes the contents when they are open, else the page.
            if (omatt_innehall->currentFrame() > 1)
                omatt_innehall->gotoAndStop(1);
            else
                mc_omatt->gotoAndStop(1);
        });
        omatt_btn_innehall->on(PointerType::Click, [this](PointerEvent&) {
            if (omatt_innehall->currentFrame() < omatt_innehall->totalFrames()) omatt_innehall->play();
        });
    };

    mc_omvuk = r.make<InfoPage>(clock_, 18, false, u(menu::kAboutCourseTitle), kPageBox);
    paragraphs(*mc_omvuk, menu::kAboutCourseParagraphs);
    mc_omvuk->onOpen = [this, attached = std::make_shared<bool>(false)] {
        if (*attached) return;
        *attached = true;
        mc_omvuk->btn_closepop->on(PointerType::Click, [this](PointerEvent&) { mc_omvuk->gotoAndStop(1); });
    };

    // Set-up: the panel's handlers, the panel hidden.
    btn_info->on(PointerType::Click, [this](PointerEvent&) { mc_info->setVisible(true); });
    info_btn_closepop->on(PointerType::Click, [this](PointerEvent&) { mc_info->setVisible(false); });
    // The page asked for comes to the top, above any other page left open.
    info_btn_innehall->on(PointerType::Click, [this](PointerEvent&) {
        // It plays on from where it stands; at its last stop it stays.
        mc_innehall->raiseToTop();
        if (mc_innehall->currentFrame() < mc_innehall->totalFrames()) mc_innehall->play();
    });
    info_btn_omatt->on(PointerType::Click, [this](PointerEvent&) {
        mc_omatt->raiseToTop();
        mc_omatt->gotoAndPlay(2);
    });
    info_btn_omvuk->on(PointerType::Click, [this](PointerEvent&) {
        mc_omvuk->raiseToTop();
        mc_omvuk->gotoAndPlay(2);
    });
    mc_info->setVisible(false);
}

}  // namespace tid
