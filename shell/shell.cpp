#include "shell/shell.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/data_dir.h"
#include "platform/trace.h"
#include "platform/utf8.h"
#include "shell/menu/menu_texts.h"

namespace tid {

namespace {
constexpr double kPlusRowX = 86;       // x of the point holder
constexpr double kPlusRowScale = 1.8;  // scale of the point holder
constexpr double kMarkerWidth = 18;
constexpr double kAccordionY = 100;  // the accordion's starting y

// What the part row of part j says: a part's `namn` is its kind, which means nothing to a learner, so the
// main menu is named and each lesson numbered among the chapter's lessons ("Del 1", "Del 2", ...).
QString partRowText(const ChapterEntry& chapter, int j) {
    const auto isMenu = [](const PartEntry& p) { return p.namn == QStringLiteral("huvudmeny"); };
    if (isMenu(chapter.parts[j])) return u(menu::kMainMenuRow);
    const auto before = std::count_if(chapter.parts.begin(), chapter.parts.begin() + j, isMenu);
    return u(menu::kLessonRow).arg(j + 1 - before);
}

// Hands back to the system the memory that a closed lesson freed. The allocator would otherwise keep it, and
// the program would stay as large as its largest lessons had made it.
void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}  // namespace

QString CourseShell::accessCode() { return QStringLiteral("zqxv"); }

CourseShell::CourseShell(Stage& stage, Audio& audio, Random& random, QString dataDir, ModuleRegistry modules)
    : stage_(stage),
      clock_(stage.clock()),
      audio_(audio),
      random_(random),
      dataDir_(std::move(dataDir)),
      modules_(std::move(modules)),
      context_{stage, stage.clock(), audio, random},
      scope_(stage.clock()),
      partScope_(stage.clock()),
      screen_(std::make_unique<ShellScreen>(stage.root(), stage.clock())) {
    startUp();
}

CourseShell::~CourseShell() {
    unloadModule();
    unloaded_.clear();
    stage_.offKey(keyListener_);
    stage_.release(*screen_->base);
    delete screen_->base;  // with every handler the shell gave its objects
}

void CourseShell::startUp() {
    ShellScreen& s = *screen_;
    // The loading screen lets presses through; the counter shows.
    s.mc_loadingedu->setMouseEnabled(false);
    s.mc_loadingedu->setMouseChildren(false);
    s.mc_counter->setVisible(true);
    // The next-part sound ships inside the program.
    snd_next_ = audio_.load(QStringLiteral(":/sounds/next.mp3"));
    // Point row and lamps hidden.
    s.mc_points->setVisible(false);
    s.mc_wrongs->setVisible(false);
    // The indicator's frame scripts: a rest at 1 and three stops.
    s.mc_wrongs->setScript(1, [c = s.mc_wrongs] { c->stop(); });
    s.mc_wrongs->setScript(105, [this] { wrongStop(1); });
    s.mc_wrongs->setScript(201, [this] { wrongStop(2); });
    s.mc_wrongs->setScript(297, [this] { wrongStop(3); });
    s.mc_wrongs->gotoAndStop(1);
    // The chapter list starts to arrive.
    getXml(QStringLiteral("parts.xml"));
    s.kap_ikon->gotoAndStop(7);
    // Next button.
    s.mc_gonext.bg->on(PointerType::Over, [this](PointerEvent&) {
        // The hover look, and a one-time handler that brings the idle look back.
        look::showLook(screen_->mc_gonext, 2);
        auto id = std::make_shared<int>(0);
        *id = screen_->mc_gonext.bg->on(PointerType::Out, [this, id](PointerEvent&) {
            look::showLook(screen_->mc_gonext, 1);
            screen_->mc_gonext.bg->off(*id);
        });
    });
    s.mc_gonext.bg->on(PointerType::Click, [this](PointerEvent&) { goForward(); });
    // Back arrow.
    s.mc_backward_bg->on(PointerType::Click, [this](PointerEvent&) { goBackward(); });
    // The shared sounds; nothing waits for them.
    snd_correct_ = audio_.load(QStringLiteral("assets/correct_v2.mp3"));
    snd_wrong_ = audio_.load(QStringLiteral("assets/wrong.mp3"));
    // Back to the menu.
    s.btn_backkap->on(PointerType::Click, [this](PointerEvent&) {
        openKapitel(QStringLiteral("1.1"));
        screen_->kap_ikon->setVisible(false);
        screen_->btn_backkap->setVisible(false);
        btnbool_ = false;
    });
    s.btn_backkap->on(PointerType::Over, [this](PointerEvent&) { screen_->kap_ikon->setVisible(false); });
    s.btn_backkap->on(PointerType::Out, [this](PointerEvent&) { screen_->kap_ikon->setVisible(btnbool_); });
    s.btn_backkap->setVisible(false);
    s.kap_ikon->setVisible(false);
    // The accordion's toggle.
    s.btn_meny->on(PointerType::Click, [this](PointerEvent&) { showHideMeny(); });
    hideNavi();
    // The countdown: one tick a second.
    s.txt_procent->setText(QString::number(kCountdownTicks));
    s.timern->gotoAndStop(kCountdownTicks);
    countdownStart_ = clock_.now();
    scope_.after(1.0, [this] { countdownTick(); });
    // Plus signs transparent, trophy idle and hidden.
    for (auto* sign : s.plussets) {
        sign->setOpacity(0);
        sign->setVisible(false);
    }
    s.pokal->gotoAndStop(1);
    s.pokal->setVisible(false);
    emptyPoints();
    emptyWrongs();
    // Skip buttons.
    s.btn_secret->on(PointerType::Click, [this](PointerEvent&) { goForward(); });
    s.btn_secretback->on(PointerType::Click, [this](PointerEvent&) { goBackward(); });
    // Every key released anywhere.
    keyListener_ = stage_.onKeyUp([this](int key) { onKeyUpHandler(key); });
    s.btn_secret->setVisible(true);
    s.btn_secretback->setVisible(true);
    // The debug panel's texts; notepad hidden.
    s.txt_poang->setText(QString::fromUtf8("Poäng = 0"));
    s.txt_timern->setText(QStringLiteral("Timern = 0"));
    s.txt_tmppoang->setText(QString::fromUtf8("TmpPoäng: 0"));
    s.txt_omgang->setText(QString::fromUtf8("Omgång nr:0"));
    s.notepad->setVisible(false);
    // The hint button and its hover look, which a one-time handler takes away again.
    s.btn_tips_bg->on(PointerType::Over, [this](PointerEvent&) {
        screen_->btn_tips->gotoAndStop(HintLabel::Over);
        auto id = std::make_shared<int>(0);
        *id = screen_->btn_tips_bg->on(PointerType::Out, [this, id](PointerEvent&) {
            screen_->btn_tips->gotoAndStop(1);
            screen_->btn_tips_bg->off(*id);
        });
    });
    s.btn_tips_bg->on(PointerType::Click, [this](PointerEvent&) { hint_.run(); });
    s.btn_tips->setVisible(false);
    // The closable panel.
    s.mc_login_btn->on(PointerType::Click, [this](PointerEvent&) {
        screen_->mc_login->setVisible(false);
        screen_->hidder->setVisible(false);
    });
}

// ---- chapter list ----

void CourseShell::getXml(const QString& path) {
    if (dataDir_.isEmpty()) {
        // No data folder; the start-up has said so.
        scope_.after(0, [this] { cannotStart(u(menu::kNoDataFolder), {}); });
        return;
    }
    // Read as the sounds are, off the main thread; it arrives as an event after start-up has finished.
    audio_.files().load(dataFile(dataDir_, path), scope_.token(), [this](FileContents file) {
        scope_.after(0, [this, file = std::move(file)] { xmlArrived(file); });
    });
}

void CourseShell::xmlArrived(const FileContents& file) {
    using S = FileContents::Status;
    if (!file.read()) {
        TID_WARN << "parts.xml:" << file.problem;
        cannotStart(u(file.status == S::Missing ? menu::kListMissing
                      : file.status == S::Empty ? menu::kListEmpty
                                                : menu::kListUnreadable),
                    dataDir_);
        return;
    }
    scope_.tween(*screen_->mc_loadingedu, 1.0, TweenTo{.autoAlpha = 0.0});
    ListProblem problem;
    auto list = parseChapterList(file.bytes, &problem);
    if (!list) {
        TID_WARN << "parts.xml:" << problem.why;
        cannotStart(problem.tooLarge   ? u(menu::kListTooLarge)
                    : problem.line > 0 ? u(menu::kListMalformedAt).arg(problem.line)
                                       : u(menu::kListMalformed),
                    dataDir_);
        return;
    }
    arrTot_ = std::move(*list);
    listRead_ = true;
    setAccordion();
    openKapitel(QStringLiteral("%1.%2").arg(kapIndex_ + 1).arg(kapChildIndex_ + 1));
}

void CourseShell::cannotStart(const QString& reason, const QString& folder) {
    // No part opens; the loading screen says why, for whoever installed the course.
    Node& loading = *screen_->mc_loadingedu;
    clock_.killTweensOf(loading);
    loading.setOpacity(1);
    loading.setVisible(true);
    showCannotStart(*screen_, reason, folder);
}

// ---- opening parts ----

void CourseShell::openKapitel(const QString& address) {
    const auto a = PartAddress::parse(address);
    const PartEntry* part = a ? partAt(arrTot_, *a) : nullptr;
    if (!part) {
        TID_WARN << "parts.xml:"
                 << "no part at" << address;
        return;
    }
    ShellScreen& s = *screen_;
    s.btn_tips->setVisible(false);
    audio_.stopAll();
    s.mc_navi->setVisible(false);
    partScope_.reset();
    s.mc_wrongs->stop();
    unloadModule();
    // However the part is reached (also from the menu or the chapter list), it starts with no points and
    // no lamps lit from the part before.
    emptyPoints();
    emptyWrongs();
    s.mc_backward->setVisible(address != QStringLiteral("1.1"));
    s.kap_holder->setVisible(false);
    s.notepad->setVisible(part->namn == QStringLiteral("modell"));
    if (a->part == 1) {
        idx_bgtrans_ = 1;
        s.mc_transitionfader->setVisible(true);
        s.bg_transitions->gotoAndPlay(TransitionLabel::Col1);
    } else {
        s.mc_transitionfader->setVisible(false);
        ++idx_bgtrans_;
        s.bg_transitions->gotoAndPlay(
            static_cast<TransitionLabel>(static_cast<int>(TransitionLabel::Col1) + 12 * (idx_bgtrans_ - 1)));
        if (idx_bgtrans_ > 3) idx_bgtrans_ = 0;
    }
    indexSetter(*a);
    startLoad(part->src);
    const int n = int(arrTot_[a->chapter - 1].parts.size());
    s.mc_counter_txt->setText(QStringLiteral("%1/%2").arg(a->part).arg(n));
    s.gr_progress->setX(0);
    s.gr_progress->setScaleXY(double(a->part) / n, 1);
}

void CourseShell::indexSetter(PartAddress a) {
    kapIndex_ = a.chapter - 1;
    kapChildIndex_ = a.part - 1;
}

void CourseShell::startLoad(const QString& src) {
    loadedT_ = src;
    screen_->txt_title->setText(src + QStringLiteral(" -Frame:1"));
    const qint64 ms = qint64(clock_.now() * 1000);
    const QString request = src + QStringLiteral("?nf=") + QString::number(ms);
    const int ticket = ++loadTicket_;
    QString name = src;
    if (name.endsWith(QLatin1String(kModuleExtension))) name.chop(int(qstrlen(kModuleExtension)));
    auto it = modules_.find(name);
    if (it == modules_.end()) {
        TID_WARN << "parts.xml:"
                 << "no module for" << request;
        return;
    }
    TID_TRACE << "loading" << request;
    // The module arrives later; a later load replaces this one.
    ModuleFactory factory = it->second;
    partScope_.after(0, [this, ticket, factory] {
        if (ticket != loadTicket_) return;
        onCompleteHandler(factory(context_));
    });
}

void CourseShell::onCompleteHandler(std::unique_ptr<Module> module) {
    if (!module) return;
    ShellScreen& s = *screen_;
    auto* wrapper = s.kap_holder->make<Node>();
    wrapper->add(&module->root());
    loadedClip_ = wrapper;
    module_ = std::move(module);
    module_->attach(*this);
    clock_.killTweensOf(*s.kap_holder);
    s.kap_holder->setVisible(true);
    s.kap_holder->setOpacity(0);
    scope_.tween(*s.kap_holder, 0.3, TweenTo{.alpha = 1.0});
}

void CourseShell::unloadModule() {
    if (!module_) return;
    Node& root = module_->root();
    if (stage_.dragged() && (stage_.dragged() == &root || root.isAncestorOf(stage_.dragged())))
        stage_.stopDrag();
    root.setParentItem(nullptr);
    if (root.scene()) root.scene()->removeItem(&root);
    module_->halt();
    unloaded_.push_back(std::move(module_));
    delete loadedClip_;
    loadedClip_ = nullptr;
    scope_.after(0, [this] {
        unloaded_.clear();
        releaseFreedMemory();
    });
}

// ---- navigation ----

void CourseShell::goForward() {
    if (!listRead_) return;
    emptyPoints();
    emptyWrongs();
    audio_.stopAll();
    partScope_.reset();
    screen_->mc_wrongs->stop();
    if (!module_) {
        indexCounter(true);
        return;
    }
    const int page = module_->currentPage();
    screen_->txt_title->setText(loadedT_ + QStringLiteral(" -Frame:") + QString::number(page + 1));
    if (page >= module_->pageCount()) {
        indexCounter(true);
        audio_.play(snd_next_);
        return;
    }
    module_->nextPage();
    screen_->mc_counter_txt->setText(
        QStringLiteral("%1/%2").arg(module_->currentPage()).arg(module_->pageCount()));
}

void CourseShell::goBackward() {
    if (!listRead_) return;
    emptyPoints();
    emptyWrongs();
    indexCounter(false);
}

void CourseShell::showBackToMenu() {
    screen_->kap_ikon->setVisible(true);
    screen_->btn_backkap->setVisible(true);
    btnbool_ = true;
    screen_->kap_ikon->gotoAndStop(7);
}

void CourseShell::indexCounter(bool forward) {
    if (!listRead_) return;
    showBackToMenu();
    const int chapters = int(arrTot_.size());
    if (forward) {
        if (kapChildIndex_ + 1 >= int(arrTot_[kapIndex_].parts.size())) {
            kapIndex_ = (kapIndex_ + 1) % chapters;
            kapChildIndex_ = 0;
        } else {
            ++kapChildIndex_;
        }
    } else {
        if (kapChildIndex_ > 0) {
            --kapChildIndex_;
        } else {
            kapIndex_ = (kapIndex_ + chapters - 1) % chapters;
            kapChildIndex_ = int(arrTot_[kapIndex_].parts.size()) - 1;
        }
    }
    gotoMyFirstFrame();
}

void CourseShell::gotoMyFirstFrame() {
    openKapitel(QStringLiteral("%1.%2").arg(kapIndex_ + 1).arg(kapChildIndex_ + 1));
}

void CourseShell::jumpFromChild(const QString& address) {
    const auto a = PartAddress::parse(address);
    if (!a || !partAt(arrTot_, *a)) {
        TID_WARN << "parts.xml:"
                 << "no part at" << address;
        return;
    }
    showBackToMenu();
    indexSetter(*a);
    openKapitel(address);
}

void CourseShell::onKeyUpHandler(int key) {
    if (key < Qt::Key_A || key > Qt::Key_Z) return;
    const QChar letter = QChar(char16_t(u'a' + (key - Qt::Key_A)));
    if (!accessCode().contains(letter)) return;
    tmpstr_ += letter;
    if (tmpstr_ == accessCode()) {
        screen_->btn_secret->setVisible(true);
        screen_->btn_secretback->setVisible(true);
    }
}

// ---- what modules ask ----

void CourseShell::showNavi() {
    screen_->mc_navi->setVisible(true);
    screen_->streck->setVisible(true);
}

void CourseShell::hideNavi() {
    screen_->mc_navi->setVisible(false);
    screen_->streck->setVisible(false);
}

void CourseShell::setNotepad(bool shown) { screen_->notepad->setVisible(shown); }

void CourseShell::focusKeyboard(TextField& field) { stage_.setFocus(&field); }

void CourseShell::showPoints(int n) {
    maxnum_ = n;
    ShellScreen& s = *screen_;
    s.mc_points->setVisible(true);
    for (int i = 0; i < 30; ++i) s.markers[i].root->setVisible(i < n);
    s.mc_wrongs->setX(s.markers[29].root->x() + kMarkerWidth + 50);
}

void CourseShell::f_correct(int k) {
    k = std::clamp(k, 0, 30);
    audio_.play(snd_correct_);
    glob_num_ = k;
    ShellScreen& s = *screen_;
    // By the marker after the last one filled; a full row of 30 has none, so by its last marker.
    const Node& by = *s.markers[std::min(k, 29)].root;
    s.mc_plusanim->setX(kPlusRowX + kPlusRowScale * (by.x() + kMarkerWidth));
    s.mc_plusanim->setY(kPlusRowScale * by.y());  // beside the marker's row
    animatePlus();
    if (maxnum_ == k) {
        s.pokal->setVisible(true);
        s.pokal->gotoAndPlay(2);
    }
}

void CourseShell::animatePlus() {
    static constexpr double inDelay[5] = {0, 0.1, 0.2, 0.3, 0.4};
    static constexpr double inLow[5] = {20, 20, 30, 30, 30};
    static constexpr double outDelay[5] = {0.6, 0.8, 1.0, 1.2, 1.4};
    for (int i = 0; i < 5; ++i) {
        Node& sign = *screen_->plussets[i];
        clock_.killTweensOf(sign);
        sign.moveTo(randRange(random_, 0, 30), randRange(random_, 100, 250));
        sign.setOpacity(0);
        const double inY = randRange(random_, inLow[i], 50);
        const double inScale = randRange(random_, 0.9, 2.6);
        const double outY = randRange(random_, -30, 0);
        const double outScale = randRange(random_, 0.5, 0.9);
        scope_.tween(sign, 0.4, TweenTo{.y = inY, .autoAlpha = 1.0, .scale = inScale}, {.delay = inDelay[i]});
        scope_.tween(sign, 0.4, TweenTo{.y = outY, .autoAlpha = 0.0, .scale = outScale},
                     {.delay = outDelay[i]});
    }
    // The pause and the wheel's feedback are the shell's and come whatever page is open by then; the
    // fill is the page's row, which leaving the page clears.
    scope_.after(0.7, [this, page = partScope_.token()] { f_correct_cont(!page.expired()); });
}

void CourseShell::f_correct_cont(bool samePage) {
    timerRunning_ = false;  // paused for good
    screen_->wheelfeed->gotoAndPlay(WheelLabel::Correct);
    if (!samePage) return;
    for (int i = 0; i < 30; ++i) screen_->markers[i].filled->setVisible(i < glob_num_);
}

void CourseShell::clearPoints() {
    glob_num_ = 0;  // an award's fill still to come fills nothing
    for (auto& m : screen_->markers) m.filled->setVisible(false);
}

void CourseShell::emptyPoints() {
    ShellScreen& s = *screen_;
    s.pokal->gotoAndStop(1);
    s.pokal->setVisible(false);
    s.mc_points->setVisible(false);
    for (auto& m : s.markers) m.filled->setVisible(false);
}

void CourseShell::countdownTick() {
    if (!timerRunning_ || nCount_ <= 0) return;
    --nCount_;
    screen_->timern->gotoAndStop(std::max(1, nCount_));
    screen_->txt_procent->setText(QString::number(nCount_));
    // Each tick keeps to the whole seconds since start-up, however late a frame came.
    const double next = countdownStart_ + (kCountdownTicks - nCount_ + 1);
    if (nCount_ > 0) scope_.after(next - clock_.now(), [this] { countdownTick(); });
}

void CourseShell::f_snd_wrong() { audio_.play(snd_wrong_); }

void CourseShell::showWrongs() { screen_->mc_wrongs->setVisible(true); }

void CourseShell::emptyWrongs() {
    screen_->mc_wrongs->setVisible(false);
    screen_->err1.root->setScaleBoth(1);
    screen_->err2.root->setScaleBoth(1);
    screen_->err1.dim->setVisible(true);
    screen_->err2.dim->setVisible(true);
}

void CourseShell::Lamps::light(int lamp) {
    Lamp& l = lamp == 1 ? shell_.screen_->err1 : shell_.screen_->err2;
    l.dim->setVisible(false);
    l.red->gotoAndPlay(2);
}

void CourseShell::Lamps::play(WrongSegment segment) {
    shell_.screen_->mc_wrongs->gotoAndPlay(segment == WrongSegment::Pulse3 ? WrongsLabel::Pulse3
                                                                           : WrongsLabel::Pulse);
}

void CourseShell::wrongStop(int kind) {
    ShellScreen& s = *screen_;
    s.mc_wrongs->stop();
    s.err1.dim->setVisible(true);
    s.err2.dim->setVisible(true);
    for (auto& m : s.markers) m.filled->setVisible(false);
    s.mc_wrongs->setVisible(false);
    s.mc_points->setVisible(false);
    if (kind == 1) {
        indexCounter(false);
    } else if (kind == 2) {
        indexCounter(false);
        indexCounter(false);
    } else {
        gotoMyFirstFrame();
    }
}

// ---- hint button ----

void CourseShell::Hint::show(Token owner, std::function<void()> hint) {
    owner_ = std::move(owner);
    hint_ = std::move(hint);
    shell_.screen_->btn_tips->setVisible(true);
}

void CourseShell::Hint::hide() { shell_.screen_->btn_tips->setVisible(false); }

void CourseShell::Hint::rest() { shell_.screen_->btn_tips->gotoAndStop(1); }

void CourseShell::Hint::blink() { shell_.screen_->btn_tips->gotoAndPlay(HintLabel::Blink); }

void CourseShell::Hint::run() {
    if (hint_ && !owner_.expired()) {
        auto fn = hint_;  // a copy: the hint may show another in its place while it runs
        fn();
    }
}

// ---- accordion ----

void CourseShell::setAccordion() {
    ShellScreen& s = *screen_;
    double y = 0;
    for (int i = 0; i < int(arrTot_.size()); ++i) {
        AccChapter c;
        // Each chapter's container and then its row, so that the row lies above its container. Rows and
        // containers stack in the order they are made: made by their parent's constructor, not by make(),
        // which restacks every sibling and would make the accordion cost the square of its rows.
        c.childs = new Node(s.myAcc);
        c.childs->setName(QStringLiteral("accChilds"));
        c.row = makeAccordionRow(*s.myAcc, QStringLiteral("%1. %2").arg(i + 1).arg(arrTot_[i].namn), true);
        c.y = y;
        c.row.row->setY(y);
        y += c.row.height - 2;
        c.row.row->on(PointerType::Click, [this, i](PointerEvent&) { openMe(i); });
        double cy = 0;
        for (int j = 0; j < int(arrTot_[i].parts.size()); ++j) {
            const QString address = QStringLiteral("%1.%2").arg(i + 1).arg(j + 1);
            auto r = makeAccordionRow(*c.childs, partRowText(arrTot_[i], j), false);
            r.row->setName(address);
            r.row->setY(cy);
            cy += r.height - 2;
            r.row->on(PointerType::Click, [this, address](PointerEvent&) { childCliked(address); });
        }
        c.childsHeight = cy + 2;
        c.childs->setVisible(false);
        c.childs->setY(c.y + c.row.height);
        arrAccTop_.push_back(c);
    }
    s.myAcc->setY(kAccordionY);
    showHideMeny();
    showHideMeny();
    // It slides out of sight unseen: the learner meets it first at the toggle.
    s.myAcc->setVisible(false);
}

void CourseShell::showHideMeny() {
    Node& acc = *screen_->myAcc;
    acc.setX(-800);
    clock_.killTweensOf(acc);  // a slide takes over from one under way
    if (menyShown_) {
        // Once out of sight it is out of reach too.
        scope_.tween(acc, 0.5, TweenTo{.y = 35 - (acc.height() + 10)},
                     {.onComplete = [&acc] { acc.setVisible(false); }});
        menyShown_ = false;
    } else {
        acc.setVisible(true);
        scope_.tween(acc, 0.5, TweenTo{.y = 35});
        menyShown_ = true;
    }
}

void CourseShell::openMe(int chapter) {
    auto restAll = [this] {
        for (auto& c : arrAccTop_) c.row.row->setY(c.y);
    };
    if (lastClicked_ == chapter) {
        restAll();
        if (childToShow_) childToShow_->setVisible(false);
        lastClicked_ = -1;
        return;
    }
    if (lastClicked_ >= 0) restAll();
    lastClicked_ = chapter;
    // The rows after the clicked one, and its container made current.
    if (childToShow_) childToShow_->setVisible(false);
    AccChapter& c = arrAccTop_[chapter];
    childToShow_ = c.childs;
    childToShow_->setVisible(true);
    for (int i = chapter + 1; i < int(arrAccTop_.size()); ++i)
        arrAccTop_[i].row.row->setY(arrAccTop_[i].y + c.childsHeight);
}

void CourseShell::childCliked(const QString& address) {
    const auto a = PartAddress::parse(address);
    if (a) indexSetter(*a);
    openKapitel(address);
    showHideMeny();
}

}  // namespace tid
