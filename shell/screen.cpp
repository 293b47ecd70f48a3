#include "shell/screen.h"

#include <QPainterPath>

#include <cmath>

#include "art/palette.h"
#include "shell/menu/menu_texts.h"

namespace tid {

namespace {

using look::Icon;
namespace pal = palette;

constexpr double kBand = 170;  // height of the top band
constexpr double kBarTop = 1172;

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// A small square icon button: a soft plate with an icon; the plate is the click area.
Rect* iconButton(Node& parent, QRectF box, Icon icon, QColor color = pal::primaryDark) {
    auto* plate = parent.make<Rect>(box, pal::card, look::kRadius);
    plate->setStroke(pal::line, 2);
    plate->setDecor(false);
    plate->setHandCursor(true);
    auto* glyph = plate->make<Painted>(box, [icon, color](QPainter& p, const QRectF& b) {
        look::drawIcon(p, icon,
                       b.adjusted(b.width() * 0.18, b.height() * 0.18, -b.width() * 0.18, -b.height() * 0.18),
                       color);
    });
    glyph->setMouseEnabled(false);
    return plate;
}

void drawPlus(QPainter& p, double size, QColor c) {
    const double t = size * 0.3;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(-size / 2, -t / 2, size, t), t / 2, t / 2);
    p.drawRoundedRect(QRectF(-t / 2, -size / 2, t, size), t / 2, t / 2);
}

}  // namespace

ShellScreen::ShellScreen(Node& stageRoot, Clock& clock) {
    base = stageRoot.make<Node>();
    Node& root = *base;
    // Background and its transitions.
    background = root.make<Node>();
    auto bgColor = std::make_shared<QColor>(pal::paper);
    auto* wash = background->make<Painted>(
        QRectF(0, 0, 800, 1280), [bgColor](QPainter& p, const QRectF& b) { p.fillRect(b, *bgColor); });
    bg_transitions = background->make<Clip>(clock, 48);
    static const QColor tints[4] = {pal::paper, QColor(0xEF, 0xF3, 0xEE), QColor(0xF6, 0xEE, 0xE2),
                                    QColor(0xEE, 0xF0, 0xF4)};
    for (int i = 0; i < 4; ++i) {
        bg_transitions->setScript(12 * (i + 1), [c = bg_transitions] { c->stop(); });
    }
    auto from = std::make_shared<QColor>(pal::paper);
    mc_transitionfader = background->make<Rect>(QRectF(0, 0, 800, 1280), QColor(255, 255, 255));
    mc_transitionfader->setVisible(false);
    bg_transitions->setOnShow([=, fader = mc_transitionfader](int frame) {
        const int seg = (frame - 1) / 12;
        const int step = (frame - 1) % 12;
        if (step == 0) *from = *bgColor;
        const double t = (step + 1) / 12.0;
        *bgColor = mix(*from, tints[seg], t);
        fader->setOpacity(0.85 * (1 - t));
        wash->refresh();
    });

    kap_holder = root.make<Node>();

    // The accordion drops from under the top band, below its toggle. Slid in (at y 35 of its holder) its
    // rows lie over the page and leave every control of the band, the skip buttons among them, uncovered;
    // slid out it lies behind the opaque band and above the stage.
    accHolder = root.make<Node>();
    accHolder->moveTo(800 + 170, kBand - 35);
    myAcc = accHolder->make<Node>();

    // Top band.
    topBand = root.make<Node>();
    auto* band = topBand->make<Painted>(QRectF(0, 0, 800, kBand), [](QPainter& p, const QRectF& b) {
        p.fillRect(b, pal::card);
        p.setPen(QPen(pal::line, 2));
        p.drawLine(QPointF(0, b.bottom() - 1), QPointF(b.right(), b.bottom() - 1));
    });
    (void)band;

    pointHolder = topBand->make<Node>();
    pointHolder->moveTo(86, 12);
    pointHolder->setScaleBoth(1.8);
    mc_points = pointHolder->make<Node>();
    for (int i = 0; i < 30; ++i) {
        Marker& m = markers[i];
        m.root = mc_points->make<Node>();
        m.root->setName(QStringLiteral("m%1").arg(i));
        const int row = i / 15, column = i % 15;
        m.root->moveTo(20.0 * column, 20.0 * row);  // two rows of fifteen
        m.root->make<Painted>(QRectF(0, 0, 18, 18), [](QPainter& p, const QRectF& b) {
            p.setPen(QPen(pal::line, 1.6));
            p.setBrush(pal::card);
            p.drawEllipse(b.adjusted(0.6, 0.6, -0.6, -0.6));
        });
        m.filled = m.root->make<Painted>(QRectF(0, 0, 18, 18), [](QPainter& p, const QRectF& b) {
            // A star: earned points differ from empty ones in shape as well as colour.
            QPainterPath star;
            const QPointF c = b.center();
            for (int k = 0; k < 10; ++k) {
                const double r = k % 2 ? 4.0 : 9.0, a = -M_PI / 2 + k * M_PI / 5;
                const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
                k ? star.lineTo(q) : star.moveTo(q);
            }
            star.closeSubpath();
            p.setPen(QPen(pal::primaryDark, 1.0));
            p.setBrush(pal::accent);
            p.drawPath(star);
        });
        m.filled->setVisible(false);
    }

    mc_wrongs = pointHolder->make<Clip>(clock, 297);
    auto makeLamp = [&](Lamp& lamp, double x) {
        lamp.root = mc_wrongs->make<Node>();
        lamp.root->moveTo(x + 9, 9);
        lamp.red = lamp.root->make<Clip>(clock, 12);
        auto* glow = lamp.red->make<Painted>(QRectF(-9, -9, 18, 18), [](QPainter& p, const QRectF&) {
            p.setPen(QPen(pal::primaryDark, 0.8));
            p.setBrush(pal::wrong);
            p.drawEllipse(QPointF(0, 0), 8, 8);
            p.setPen(QPen(pal::card, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(-3, -3), QPointF(3, 3));
            p.drawLine(QPointF(-3, 3), QPointF(3, -3));
        });
        lamp.red->setOnShow([glow](int f) {
            glow->setScaleBoth(f == 1 ? 1.0
                                      : 0.7 + 0.3 * std::min(1.0, (f - 1) / 6.0) +
                                            (f > 7 ? 0.1 * std::sin((f - 7) * 0.9) : 0));
        });
        lamp.red->setScript(12, [c = lamp.red] { c->stop(); });
        lamp.red->setScript(1, [c = lamp.red] { c->stop(); });
        lamp.dim = lamp.root->make<Painted>(QRectF(-9, -9, 18, 18), [](QPainter& p, const QRectF&) {
            p.setPen(QPen(pal::inkSoft, 0.8));
            p.setBrush(pal::line);
            p.drawEllipse(QPointF(0, 0), 8, 8);
        });
    };
    makeLamp(err1, 0);
    makeLamp(err2, 22);
    mc_wrongs->moveTo(0, 0);
    // The segments make both lamps throb until their stop.
    mc_wrongs->setOnShow([this](int f) {
        const double s = f > 1 ? 1.0 + 0.18 * std::max(0.0, std::sin(f * 0.5)) : 1.0;
        err1.root->setScaleBoth(s);
        err2.root->setScaleBoth(s);
    });

    mc_plusanim = topBand->make<Node>();
    for (int i = 0; i < 5; ++i) {
        plussets[i] = mc_plusanim->make<Painted>(
            QRectF(-10, -10, 20, 20), [](QPainter& p, const QRectF&) { drawPlus(p, 16, pal::right); });
        plussets[i]->setMouseEnabled(false);
    }

    // Second line of the band: menu button, chapter badge, accordion toggle ... skips, notepad, hint, wheel.
    btn_backkap = iconButton(*topBand, QRectF(16, 96, 60, 60), Icon::Home);
    kap_ikon = topBand->make<Clip>(clock, 7);
    {
        auto* badge = kap_ikon->make<Painted>(QRectF(0, 0, 76, 36), [](QPainter& p, const QRectF& b) {
            p.setPen(Qt::NoPen);
            p.setBrush(pal::accentSoft);
            p.drawRoundedRect(b, 18, 18);
        });
        (void)badge;
        auto* t = kap_ikon->make<Text>(QString::fromUtf8("Meny"), look::kSmallSize, pal::ink);
        t->setWidth(76);
        t->setAlign(Align::Center);
        t->moveTo(0, 5);
        kap_ikon->moveTo(84, 108);
        kap_ikon->setMouseEnabled(false);
        kap_ikon->setMouseChildren(false);
    }
    btn_meny = iconButton(*topBand, QRectF(170, 96, 60, 60), Icon::Menu);

    btn_secretback = iconButton(*topBand, QRectF(454, 100, 56, 56), Icon::SkipBack, pal::inkSoft);
    btn_secret = iconButton(*topBand, QRectF(516, 100, 56, 56), Icon::SkipForward, pal::inkSoft);

    notepad = topBand->make<Picture>(look::picture(QStringLiteral("notepad")), QRectF(584, 98, 60, 60));

    btn_tips = topBand->make<Clip>(clock, 27);
    btn_tips->moveTo(652, 96);
    {
        auto* halo = btn_tips->make<Painted>(QRectF(-6, -6, 72, 72), [](QPainter& p, const QRectF& b) {
            p.setPen(Qt::NoPen);
            p.setBrush(pal::accentSoft);
            p.drawEllipse(b.adjusted(4, 4, -4, -4));
        });
        auto* ring = btn_tips->make<Painted>(QRectF(-6, -6, 72, 72), [](QPainter& p, const QRectF& b) {
            p.setPen(QPen(pal::primaryDark, look::kStroke));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(b.adjusted(4, 4, -4, -4));
        });
        btn_tips->make<Picture>(look::picture(QStringLiteral("hint")), QRectF(6, 4, 48, 52));
        btn_tips_bg = btn_tips->make<Rect>(QRectF(-4, -4, 68, 68), Qt::transparent, 34);
        btn_tips_bg->setDecor(false);
        btn_tips_bg->setHandCursor(true);
        btn_tips->setScript(1, [c = btn_tips] { c->stop(); });
        btn_tips->setScript(2, [c = btn_tips] { c->stop(); });
        btn_tips->setScript(27, [c = btn_tips] { c->gotoAndStop(1); });
        btn_tips->setOnShow([halo, ring](int f) {
            ring->setVisible(f == 2);
            halo->setVisible(f == 1 || f == 2 || (f >= 3 && ((f - 3) / 4) % 2 == 0));
            halo->setScaleBoth(f >= 3 ? 1.12 : 1.0);
        });
        btn_tips->gotoAndStop(1);
    }

    wheel = topBand->make<Node>();
    wheel->moveTo(752, 126);
    timern = wheel->make<Clip>(clock, 100);
    {
        auto value = std::make_shared<int>(100);
        auto* dial = timern->make<Painted>(QRectF(-30, -30, 60, 60), [value](QPainter& p, const QRectF& b) {
            const QRectF r = b.adjusted(4, 4, -4, -4);
            p.setPen(QPen(pal::line, 6));
            p.drawEllipse(r);
            p.setPen(QPen(pal::primary, 6, Qt::SolidLine, Qt::FlatCap));
            p.drawArc(r, 90 * 16, -int(360 * 16 * (*value) / 100.0));
        });
        timern->setOnShow([value, dial](int f) {
            *value = f;
            dial->refresh();
        });
        timern->gotoAndStop(100);
        txt_procent = wheel->make<Text>(QStringLiteral("100"), look::kSmallSize, pal::ink);
        txt_procent->setWidth(56);
        txt_procent->setAlign(Align::Center);
        txt_procent->moveTo(-28, -13);
        wheelfeed = wheel->make<Clip>(clock, 20);
        auto* flash = wheelfeed->make<Painted>(QRectF(-34, -34, 68, 68), [](QPainter& p, const QRectF& b) {
            p.setPen(QPen(pal::right, 4));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(b.adjusted(2, 2, -2, -2));
        });
        wheelfeed->setOnShow([flash](int f) {
            flash->setVisible(f > 1);
            flash->setOpacity(f > 1 ? 1.0 - (f - 2) / 18.0 : 0);
            flash->setScaleBoth(f > 1 ? 0.9 + 0.25 * (f - 2) / 18.0 : 1);
        });
        wheelfeed->setScript(20, [c = wheelfeed] { c->gotoAndStop(1); });
        wheelfeed->gotoAndStop(1);
    }

    // The trophy, in the middle of the band's second line.
    pokal = topBand->make<Clip>(clock, 66);
    pokal->moveTo(340, 126);
    {
        auto* cup = pokal->make<Picture>(look::picture(QStringLiteral("trophy")), QRectF(-36, -42, 72, 84));
        pokal->setOnShow([cup](int f) {
            if (f <= 1) {
                cup->setScaleBoth(1);
                cup->setRotation(0);
                cup->setOpacity(1);
                return;
            }
            const double pop = f < 10 ? 0.2 + 1.0 * (f - 2) / 8.0 : 1.0 + 0.06 * std::sin((f - 10) * 0.5);
            cup->setScaleBoth(f < 10 ? std::min(1.15, pop) : pop);
            cup->setRotation(f >= 10 && f < 56 ? 7 * std::sin((f - 10) * 0.45) : 0);
            cup->setOpacity(f > 56 ? std::max(0.0, (66 - f) / 10.0) : 1.0);
        });
        pokal->setScript(66, [c = pokal] {
            c->gotoAndStop(1);
            c->setVisible(false);
        });
        pokal->setMouseEnabled(false);
        pokal->setMouseChildren(false);
    }

    // Navigation bar.
    streck = root.make<Painted>(QRectF(0, kBarTop - 2, 800, 4),
                                [](QPainter& p, const QRectF& b) { p.fillRect(b, pal::line); });
    mc_navi = root.make<Node>();
    mc_navi->make<Painted>(QRectF(0, kBarTop, 800, 1280 - kBarTop),
                           [](QPainter& p, const QRectF& b) { p.fillRect(b, pal::card); });
    mc_backward = mc_navi->make<Node>();
    auto back = look::roundButton(*mc_backward, QPointF(64, 1226), 76, Icon::Back);
    mc_backward_bg = back.bg;
    {
        // The back arrow shows its hover look while hovered, like the next button.
        auto b = std::make_shared<look::RoundButton>(back);
        back.bg->on(PointerType::Over, [b](PointerEvent&) { look::showLook(*b, 2); });
        back.bg->on(PointerType::Out, [b](PointerEvent&) { look::showLook(*b, 1); });
    }
    mc_counter = mc_navi->make<Node>();
    mc_counter_txt = mc_counter->make<Text>(QStringLiteral("1/1"), look::kTextSize, pal::ink);
    mc_counter_txt->setBold(true);
    mc_counter_txt->setWidth(200);
    mc_counter_txt->setAlign(Align::Center);
    mc_counter_txt->moveTo(300, 1188);
    mc_progress = mc_navi->make<Node>();
    mc_progress->moveTo(250, 1236);
    mc_progress->make<Rect>(QRectF(0, 0, 300, 14), pal::line, 7);
    gr_progress = mc_progress->make<Rect>(QRectF(0, 0, 300, 14), pal::accent, 7);
    mc_forward = mc_navi->make<Node>();
    mc_gonext = look::roundButton(*mc_forward, QPointF(726, 1226), 92, Icon::Next);

    // Outside the learner's view: the title field, the debug panel and the closable panel.
    auto* offstage = root.make<Node>();
    offstage->moveTo(820, 0);
    txt_title = offstage->make<Text>(QString(), look::kSmallSize, pal::inkSoft);
    gameengine = offstage->make<Node>();
    gameengine->moveTo(0, 40);
    txt_poang = gameengine->make<Text>(QString(), look::kSmallSize, pal::inkSoft);
    txt_timern = gameengine->make<Text>(QString(), look::kSmallSize, pal::inkSoft);
    txt_tmppoang = gameengine->make<Text>(QString(), look::kSmallSize, pal::inkSoft);
    txt_omgang = gameengine->make<Text>(QString(), look::kSmallSize, pal::inkSoft);
    for (int i = 0; i < 4; ++i)
        std::array<Text*, 4>{txt_poang, txt_timern, txt_tmppoang, txt_omgang}[i]->moveTo(0, 28 * i);
    hidder = offstage->make<Rect>(QRectF(0, 200, 200, 200), pal::line, look::kRadius);
    mc_login = offstage->make<Node>();
    mc_login->moveTo(0, 200);
    mc_login->make<Rect>(QRectF(0, 0, 200, 120), pal::card, look::kRadius);
    mc_login_btn = iconButton(*mc_login, QRectF(136, 8, 56, 56), Icon::Close);

    // Loading screen, on top of all; presses pass through it.
    mc_loadingedu = root.make<Node>();
    mc_loadingedu->make<Rect>(QRectF(0, 0, 800, 1280), pal::paper);
    mc_loadingedu->make<Picture>(look::picture(QStringLiteral("icon")), QRectF(272, 420, 256, 256));
    auto* loading = txt_loading =
        mc_loadingedu->make<Text>(QString::fromUtf8(menu::kLoadingText.data(), menu::kLoadingText.size()),
                                  look::kWordSize, pal::inkSoft);
    loading->setWidth(800);
    loading->setAlign(Align::Center);
    loading->moveTo(0, 720);

    // The skip buttons work on every screen, the loading screen too, so they lie above it.
    auto* skips = root.make<Node>();
    skips->add(btn_secretback);
    skips->add(btn_secret);
}

void showCannotStart(ShellScreen& s, const QString& reason, const QString& folder) {
    auto sv = [](std::string_view t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); };
    s.txt_loading->setVisible(false);
    double y = 720;
    auto line = [&](const QString& text, double size, QColor ink, bool bold) {
        auto* t = s.mc_loadingedu->make<Text>(text, size, ink);
        t->setBold(bold);
        t->setWidth(720);
        t->setAlign(Align::Center);
        t->moveTo(40, y);
        y += t->box().height() + 18;
        return t;
    };
    line(sv(menu::kCannotStart), look::kWordSize + 4, pal::primaryDark, true);
    line(reason, look::kWordSize, pal::ink, false);
    if (!folder.isEmpty()) line(QString(sv(menu::kListFolder)).arg(folder), look::kTextSize, pal::ink, false);
    y += 12;
    line(sv(menu::kShowInstaller), look::kTextSize, pal::inkSoft, false);
}

AccordionRow makeAccordionRow(Node& parent, const QString& text, bool chapter) {
    AccordionRow r;
    r.height = chapter ? 58 : 52;
    r.row = new Node(&parent);  // above the rows made before it, without restacking them
    auto* plate =
        r.row->make<Rect>(QRectF(0, 0, 320, r.height), chapter ? palette::primary : palette::card, 10);
    plate->setStroke(chapter ? palette::primaryDark : palette::line, 2);
    r.txt = r.row->make<Text>(text, look::kTextSize, chapter ? palette::card : palette::ink);
    r.txt->moveTo(chapter ? 18 : 34, (r.height - r.txt->box().height()) / 2);
    r.row->setMouseChildren(false);
    r.row->setHandCursor(true);
    return r;
}

}  // namespace tid
