// The program itself, `tid`, in a display server and with a sound server of its own, played from outside
// as a learner plays it: real pointer and key events through the XTEST extension, on the wall clock.
//
// What to do comes from a copy of the course in this process, with the same seed, worked by the test
// learner on a clock that keeps pace with the wall clock: each of its gestures goes to the program when
// the copy makes it, once the program shows what the copy shows where the gesture lands. At the end of
// each page the program must show the page as the copy does; the times measured are the program's own.
// The timed steps met on the way (the trophy, a hint's fade, the pauses between words, the lamps' throb) are
// timed by recorders of parts of the screen, against the lengths the program's settings give them.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/course.h"
#include "pages/lesson.h"
#include "pages/letter_tiles.h"
#include "pages/sound_quiz.h"
#include "platform/clip.h"
#include "shell/menu/menu_module.h"
#include "shell/screen.h"
#include "tests/real_program/x_session.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

constexpr std::uint64_t kSeed = 20261231;
constexpr double kFrame = 1.0 / Clock::kClipRate;  // a frame of the clips
constexpr double kDisplayFrame = 1.0 / 60;         // a frame of the window, which runs tweens and delays
// How often the screen is looked at, and how late a picture can reach it after the program has drawn it.
constexpr double kSeeing = 0.01;
// How far behind the copy the program is given its gestures: room for it to have drawn the same frame.
constexpr double kLag = 0.15;

// Whether two pictures of one place agree, but for the smoothing of edges and the blink of a caret.
bool alike(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return false;
    long total = 0, far = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
                          std::abs(qBlue(p[x]) - qBlue(q[x]));
            total += d;
            if (d > 120) ++far;
        }
    }
    const long pixels = long(a.width()) * a.height();
    return total < pixels * 12 && far * 50 < pixels;
}

class RealProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        x_ = std::make_unique<XServer>();
        if (!x_->ok()) GTEST_SKIP() << "no display server can be started here (Xvfb)";
        runtime_ =
            QDir::tempPath() + QStringLiteral("/tid-real-program-%1").arg(QCoreApplication::applicationPid());
        if (!QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()) {
            sound_ = std::make_unique<SoundServer>(runtime_);
            ASSERT_TRUE(sound_->ok()) << "PulseAudio is installed but its null sink cannot be recorded";
        }
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x_->name());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        env.insert(QStringLiteral("TID_SEED"), QString::number(kSeed));
        program_.setProcessEnvironment(env);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(QString::fromUtf8(TID_PROGRAM), {});
        ASSERT_TRUE(program_.waitForStarted(10000));
        const double until = wallSeconds() + 20;
        while (window_.isEmpty() && wallSeconds() < until) {
            QThread::msleep(20);
            window_ = x_->windowRect("Tid");
        }
        ASSERT_FALSE(window_.isEmpty()) << "the program's window did not show";
        ASSERT_EQ(window_.size(), QSize(800, 1280)) << "the window is not at the stage's size";

        copy_ = std::make_unique<Course>(QString::fromUtf8(TID_DATA), nullptr, kSeed);
        learner_ = std::make_unique<Learner>(copy_->stage, copy_->audio, *copy_->shell,
                                             QString::fromUtf8(TID_RECORDINGS));
        learner_->mirror = [this](const Learner::Gesture& g) { give(g); };
        // When the copy's navigation comes: the frame it is first drawn on.
        watch_ = std::make_unique<Scope>(copy_->clock);
        watch_->everyFrame([this] {
            const bool shown = copy_->shell->screen().mc_navi->isVisible();
            if (shown && !naviWasShown_ && naviShownAt_ < 0) naviShownAt_ = copy_->clock.now();
            naviWasShown_ = shown;
            // The trophy and a right word come with the release that earned them.
            const bool trophy = copy_->shell->screen().pokal->isVisible();
            if (trophy && !trophyWasShown_) {
                trophyAt_ = lastRelease_;
                trophyLate_ = copy_->clock.now() - lastReleaseAt_;
            }
            trophyWasShown_ = trophy;
            auto* tiles = lesson() ? dynamic_cast<LetterTilesPage*>(lesson()->page()) : nullptr;
            const bool right = tiles && tiles->frame().isVisible() && tiles->frameRight();
            if (right && !rightWasShown_) rightWords_.push_back(lastRelease_);
            rightWasShown_ = right;
            if (firstRelease_ >= 0 && firstSound_ < 0 && copy_->clock.now() - firstReleaseAt_ < 0.1 &&
                !copy_->audio.playing().isEmpty())
                firstSound_ = copy_->clock.now();
        });
        // Both show the menu: from then on the copy's time is the program's, but for the offset.
        for (int i = 0; i < 600 && !dynamic_cast<MenuModule*>(copy_->shell->module()); ++i)
            copy_->clock.advance(1.0 / 60);
        copy_->clock.run(1.5);
        ASSERT_TRUE(showsAsCopy(QRect(0, 180, 800, 1000), 20)) << "the program's menu is not the copy's";
        offset_ = wallSeconds() - copy_->clock.now();
    }

    void TearDown() override {
        trophyCam_.reset();  // before its display server goes
        learner_.reset();
        watch_.reset();
        copy_.reset();
        if (program_.state() != QProcess::NotRunning) {
            program_.terminate();
            if (!program_.waitForFinished(5000)) program_.kill();
            program_.waitForFinished();
        }
        sound_.reset();
        x_.reset();
        if (!runtime_.isEmpty()) QDir(runtime_).removeRecursively();
    }

    /// Waits until the program shows in `r` (stage units) what the copy shows there now; false if it has
    /// not after `seconds`.
    bool showsAsCopy(const QRect& r, double seconds) {
        const QImage want = copy_->stage.render().copy(r);
        const double until = wallSeconds() + seconds;
        QImage seen;
        do {
            seen = x_->grab(r.translated(window_.topLeft()));
            if (alike(seen, want)) return true;
            QThread::msleep(10);
        } while (wallSeconds() < until);
        // Both pictures stay behind, to be looked at.
        const QString stem = QDir::tempPath() + QStringLiteral("/tid-real-program-%1").arg(++shown_);
        want.save(stem + QStringLiteral("-copy.png"));
        seen.save(stem + QStringLiteral("-program.png"));
        std::printf("%s: the program showed %s-program.png where the copy showed %s-copy.png\n",
                    qPrintable(page_), qPrintable(stem), qPrintable(stem));
        return false;
    }

    /// The wall-clock time that belongs to the copy's time t.
    double wallAt(double t) const { return offset_ + t + kLag; }
    void waitUntilCopyTime(double t) {
        const double wait = wallAt(t) - wallSeconds();
        if (wait > 0) QThread::usleep(static_cast<unsigned long>(wait * 1e6));
    }
    /// Lets the copy's time run for `seconds`, and the wall clock with it.
    void idle(double seconds) {
        copy_->clock.run(seconds);
        waitUntilCopyTime(copy_->clock.now());
    }

    /// Gives the program the copy's gesture at its time.
    void give(const Learner::Gesture& g) {
        using Kind = Learner::Gesture::Kind;
        // What a finger lands on is at rest first: a button fading in shows another picture on each frame,
        // and the program's frames need not fall where the copy's do. The copy waits with it.
        if (g.kind == Kind::Press)
            for (int i = 0; i < 60 && fadingAt(g.at); ++i) copy_->clock.advance(1.0 / 60);
        waitUntilCopyTime(std::max(g.time, copy_->clock.now()));
        const QPoint at = window_.topLeft() + g.at.toPoint();
        switch (g.kind) {
            case Kind::Move:
                x_->movePointer(at);
                break;
            case Kind::Press: {
                // Where the finger lands, the program shows what the copy shows; a program that is late
                // is waited for, and the gestures after this one keep their spacing.
                const QRect around =
                    QRect(g.at.toPoint() - QPoint(30, 30), QSize(60, 60)) & QRect(0, 0, 800, 1280);
                const double before = wallSeconds();
                if (!showsAsCopy(around, 3)) ++unlike_;
                offset_ += std::max(0.0, wallSeconds() - before - 0.02);
                x_->movePointer(at);
                x_->button(true);
                lastPress_ = wallSeconds();
                break;
            }
            case Kind::Release: {
                x_->movePointer(at);
                const double before = wallSeconds();
                x_->button(false);
                lastRelease_ = wallSeconds();
                lastReleaseSpread_ = lastRelease_ - before;
                lastReleaseAt_ = g.time;
                if (firstRelease_ < 0) {
                    firstRelease_ = lastRelease_;
                    firstReleaseAt_ = g.time;
                }
                break;
            }
            case Kind::Letter:
            case Kind::Enter: {
                const double before = wallSeconds();
                x_->type(g.kind == Kind::Enter ? QChar(QLatin1Char('\n')) : g.text.at(0));
                lastRelease_ = wallSeconds();
                lastReleaseSpread_ = lastRelease_ - before;
                lastReleaseAt_ = g.time;
                break;
            }
        }
    }

    /// Whether what takes the pointer at `at` in the copy is fading, on its own or with what holds it.
    bool fadingAt(QPointF at) const {
        const Node* n = copy_->stage.pick(at);
        if (!n || n->effectiveOpacity() > 0.999) return false;
        for (const QGraphicsItem* i = n; i; i = i->parentItem())
            if (const auto* node = dynamic_cast<const Node*>(i); node && copy_->clock.isTweening(*node))
                return true;
        return false;
    }

    LessonModule* lesson() const { return dynamic_cast<LessonModule*>(copy_->shell->module()); }
    bool navigationShown() const { return copy_->shell->screen().mc_navi->isVisible(); }

    /// Works the page now open in the copy, and so in the program. The program must end the page as the
    /// copy does, and its navigation must come as long after the page's last gesture as the copy's does,
    /// within a frame.
    void playPage(const QString& name) {
        // A page that asks for nothing (a read-along) is timed from the tap that opened it.
        naviShownAt_ = -1;
        page_ = name;
        ASSERT_TRUE(learner_->solvePage()) << name.toStdString() << ": the learner could not solve it";
        ASSERT_GE(naviShownAt_, 0);
        // The copy's navigation as it stands, some frames after it came.
        const QRect navi = QRect(0, 1080, 800, 200);
        copy_->clock.advance(1.0 / 60);
        const QImage settled = copy_->stage.render().copy(navi);
        const double copyRest = naviShownAt_;
        // The same in the program, watched from outside.
        double programRest = -1;
        const double until = std::max(wallSeconds(), wallAt(copyRest)) + 5;
        while (programRest < 0 && wallSeconds() < until) {
            if (alike(x_->grab(navi.translated(window_.topLeft())), settled))
                programRest = wallSeconds();
            else
                QThread::usleep(4000);
        }
        ASSERT_GE(programRest, 0) << name.toStdString() << ": the navigation never showed";
        timings_.push_back({name, copyRest - lastReleaseAt_, programRest - lastRelease_, lastReleaseSpread_});
        idle(0.5);
        if (trophyAt_ >= 0) ASSERT_NO_FATAL_FAILURE(measureTrophy());
        EXPECT_TRUE(showsAsCopy(QRect(0, 180, 800, 1100), 5))
            << name.toStdString() << ": the program does not show the solved page as the copy does";
    }

    /// A recorder of a part of the program's screen, in stage units.
    std::unique_ptr<ScreenRecorder> recorder(const QRectF& stageRect) const {
        const QRect r = stageRect.toAlignedRect() & QRect(0, 0, 800, 1280);
        return std::make_unique<ScreenRecorder>(x_->name(), r.translated(window_.topLeft()));
    }
    /// The first picture seen after `after` (wall clock) that differs from the one before it, or, with
    /// `like`, that is the same as `like`; a negative time when none was.
    static double firstChange(const ScreenRecorder& r, double after, const QImage& like = {}) {
        for (const auto& shot : r.shots())
            if (shot.at > after && (like.isNull() || shot.image == like)) return shot.at;
        return -1;
    }
    /// The picture on view at `at`.
    static QImage shownAt(const ScreenRecorder& r, double at) {
        QImage out;
        for (const auto& shot : r.shots())
            if (shot.at <= at) out = shot.image;
        return out;
    }
    /// A timed step as the program took it, seen from outside, against its length in the program's settings.
    void measured(const QString& what, double seconds, double expected, double tolerance) {
        std::printf("%s: %s %.3f s (expected %.3f s, within %.3f s)\n", qPrintable(page_), qPrintable(what),
                    seconds, expected, tolerance);
        EXPECT_NEAR(seconds, expected, tolerance) << page_.toStdString() << ": " << what.toStdString();
    }

    /// A clip played from a frame to a later one, seen on the screen, against its frames at the clips' rate.
    /// Clips step on one grid of the clock's, so a clip started between two of its steps shows its first
    /// frame for less than a frame: it plays up to a frame short, never long. Its first picture comes with
    /// the input that started it, in a frame that may take longer to draw than the ones after it.
    void measuredClip(const QString& what, double seconds, double expected) {
        std::printf("%s: %s %.3f s (%.3f s less up to a frame)\n", qPrintable(page_), qPrintable(what),
                    seconds, expected);
        EXPECT_GE(seconds, expected - kFrame - kDisplayFrame - kSeeing)
            << page_.toStdString() << ": " << what.toStdString();
        EXPECT_LE(seconds, expected + kDisplayFrame + kSeeing)
            << page_.toStdString() << ": " << what.toStdString();
    }

    /// A step due `expected` seconds after an input, seen on the screen: the program's clock may stand at its
    /// last frame when the input comes, so the step can fall a frame early; it is drawn on the first frame
    /// after its time, and a fade's first frame still shows it at its start, so it can be seen two late.
    void measuredDue(const QString& what, double seconds, double expected) {
        std::printf("%s: %s %.3f s (due at %.3f s, from a frame early to two late)\n", qPrintable(page_),
                    qPrintable(what), seconds, expected);
        EXPECT_GE(seconds, expected - kDisplayFrame - kSeeing)
            << page_.toStdString() << ": " << what.toStdString();
        EXPECT_LE(seconds, expected + 2 * kDisplayFrame + kSeeing)
            << page_.toStdString() << ": " << what.toStdString();
    }

    /// The trophy plays from its second frame to its last, and is then gone: its frames at the clips' rate.
    void measureTrophy() {
        const double given = std::exchange(trophyAt_, -1.0);
        const Clip& pokal = *copy_->shell->screen().pokal;
        const double length = (pokal.totalFrames() - 2) / Clock::kClipRate;
        const QImage before = shownAt(*trophyCam_, given);
        // Watched until it has been seen to go, or well past its end.
        double came = -1, gone = -1;
        const double until = given + trophyLate_ + length + 2;
        do {
            idle(0.05);
            came = firstChange(*trophyCam_, given);
            gone = came < 0 ? -1 : firstChange(*trophyCam_, came, before);
        } while (gone < 0 && wallSeconds() < until);
        if (gone < 0) {
            // What was seen stays behind, to be looked at.
            const QString stem = QDir::tempPath() + QStringLiteral("/tid-real-program-trophy");
            before.save(stem + QStringLiteral("-before.png"));
            int k = 0;
            for (const auto& shot : trophyCam_->shots())
                if (shot.at > given) {
                    std::printf("%s: the trophy's place changed %.3f s after the release\n",
                                qPrintable(page_), shot.at - given);
                    shot.image.save(stem + QStringLiteral("-%1.png").arg(++k));
                }
        }
        ASSERT_GE(gone, 0) << page_.toStdString() << ": the trophy was not seen to come and go";
        // Most trophies come with the release that earns them; some a moment later, on the copy's clock.
        if (trophyLate_ < kDisplayFrame * 1.5)
            measured(QStringLiteral("the trophy came"), came - given, 0, kDisplayFrame + kSeeing);
        else
            std::printf("%s: the trophy came %.3f s after the release (%.3f s in the copy)\n",
                        qPrintable(page_), came - given, trophyLate_);
        measuredClip(QStringLiteral("the trophy played"), gone - came, length);
    }

    /// A hint on a letter-tile page: its letters fade in half a second after the press, stay, and fade out
    /// three seconds after it.
    void measureHint() {
        auto* tiles = dynamic_cast<LetterTilesPage*>(lesson()->page());
        ASSERT_NE(tiles, nullptr);
        const QPointF top = tiles->hint().mapToScene(QPointF(0, 0));
        const auto cam = recorder(QRectF(0, top.y(), 800, 52));
        ASSERT_TRUE(learner_->takeHint()) << page_.toStdString() << ": no hint to take";
        const double pressed = lastRelease_;
        idle(1.2);  // the copy has let three seconds pass already
        const QImage before = shownAt(*cam, pressed);
        const double in = firstChange(*cam, pressed);
        const double out = firstChange(*cam, pressed + 1.5);
        const double gone = out < 0 ? -1 : firstChange(*cam, out, before);
        ASSERT_TRUE(in >= 0 && out >= 0 && gone >= 0) << page_.toStdString() << ": the hint was not seen";
        measuredDue(QStringLiteral("the hint began to fade in"), in - pressed, 0.5);
        measuredDue(QStringLiteral("the hint began to fade out"), out - pressed, 3.0);
        measured(QStringLiteral("the hint showed, from the start of one fade to the other's,"), out - in, 2.5,
                 kDisplayFrame + kSeeing);
        // The fade eases out: its last frames differ from nothing by less than a shade.
        EXPECT_LT(gone - pressed, 3.5 + kDisplayFrame + kSeeing)
            << page_.toStdString() << ": the hint stayed";
        std::printf("%s: the hint was gone %.3f s after the press (its fade ends at 3.5 s)\n",
                    qPrintable(page_), gone - pressed);
    }

    /// After a right word the page waits two seconds, fades the word out from a second later, and brings
    /// the next word four seconds after the press. (The last word shows no frame: the navigation comes.)
    void measurePauses(const ScreenRecorder& picture) {
        ASSERT_FALSE(rightWords_.empty()) << page_.toStdString() << ": no right word was seen";
        for (std::size_t w = 0; w < rightWords_.size(); ++w) {
            const double right = rightWords_[w];
            const double fades = firstChange(picture, right + 0.1);
            const double next = firstChange(picture, right + 3.8);
            ASSERT_TRUE(fades >= 0 && next >= 0) << page_.toStdString() << ": no next word was seen";
            measuredDue(QStringLiteral("after right word %1 the picture began to fade").arg(w + 1),
                        fades - right, 3.0);
            measuredDue(QStringLiteral("after right word %1 the next picture came").arg(w + 1), next - right,
                        4.0);
            measured(QStringLiteral("after right word %1, from the fade to the next picture,").arg(w + 1),
                     next - fades, 1.0, kDisplayFrame + kSeeing);
        }
    }

    /// Two wrong answers on a sound quiz: the second starts the lamps' throb, which runs its segment to
    /// the stop that opens the part again at its first page.
    void measureThrob() {
        auto* quiz = dynamic_cast<SoundQuizPage*>(lesson()->page());
        ASSERT_NE(quiz, nullptr);
        const Clip& wrongs = *copy_->shell->screen().mc_wrongs;
        const QRectF lamps = wrongs.stageBounds().adjusted(-12, -12, 12, 12);
        const auto cam = recorder(lamps);
        for (int wrong = 0; wrong < 2; ++wrong) {
            QString heard = learner_->listen(5);
            if (ReplayPair& pair = quiz->replayPair();
                heard.isEmpty() && pair.state() == ReplayPair::State::Ready) {
                learner_->tap(pair.button());
                heard = learner_->listen(2);
            }
            ASSERT_FALSE(heard.isEmpty()) << page_.toStdString() << ": no question was heard";
            const QuizIcon* other = nullptr;
            for (const auto& icon : quiz->icons())
                if (!Learner::means(*icon.root, Learner::meaning(heard))) other = &icon;
            ASSERT_NE(other, nullptr);
            learner_->tap(*other->ik_ram);
        }
        const double started = lastRelease_;
        const double length = (wrongs.totalFrames() - int(WrongsLabel::Pulse3)) / Clock::kClipRate;
        idle(length + 1.0);
        ASSERT_NE(lesson(), nullptr);
        ASSERT_EQ(lesson()->currentPage(), 1) << "the throb's stop did not open the part again";
        const QImage rest = copy_->stage.render().copy(lamps.toAlignedRect() & QRect(0, 0, 800, 1280));
        double stopped = -1;
        for (const auto& shot : cam->shots())
            if (stopped < 0 && shot.at > started + 1 && alike(shot.image, rest)) stopped = shot.at;
        ASSERT_GE(stopped, 0) << page_.toStdString() << ": the lamps were not seen to stop";
        measuredClip(QStringLiteral("the lamps throbbed"), stopped - started, length);
    }

    /// How long after the page's last gesture its navigation came to rest.
    struct Timing {
        QString page;
        double copy;     // in the copy, on its clock
        double program;  // in the program, on the wall clock, from when the gesture had been sent
        double spread;   // how long sending the gesture took: it left at some moment within that
    };

    std::unique_ptr<XServer> x_;
    std::unique_ptr<SoundServer> sound_;
    QString runtime_;
    QProcess program_;
    QRect window_;
    std::unique_ptr<Course> copy_;
    std::unique_ptr<Learner> learner_;
    double offset_ = 0;  // wall-clock seconds minus the copy's time, less the lag
    double lastPress_ = -1, lastRelease_ = -1, firstRelease_ = -1;
    double firstReleaseAt_ = -1;    // the copy's time of the page's first release
    double firstSound_ = -1;        // the copy's time at which the page's first tap started a recording
    int unlike_ = 0;                // presses where the program never showed what the copy showed
    int shown_ = 0;                 // pictures left behind
    QString page_;                  // the page being played
    double lastReleaseAt_ = -1;     // the copy's time of the last release
    double lastReleaseSpread_ = 0;  // how long sending the last release took, this process held up included
    std::unique_ptr<Scope> watch_;
    bool naviWasShown_ = false;
    double naviShownAt_ = -1;  // the copy's time at which the page's navigation came
    std::vector<Timing> timings_;
    std::unique_ptr<ScreenRecorder> trophyCam_;  // the trophy's place, for the whole lesson
    bool trophyWasShown_ = false;
    double trophyAt_ = -1;   // the wall-clock time of the release that gave a trophy still to measure
    double trophyLate_ = 0;  // how long after that release the copy's trophy came
    bool rightWasShown_ = false;
    std::vector<double> rightWords_;  // the wall-clock times of the releases that solved a word of the page
};

struct LessonOfAKind {
    int chapter;  // the menu's button
    int parts;    // parts played, from the chapter's first
    const char* kinds;
    const char* hintOn = "";   // the page on which a hint is taken and its pauses are timed
    const char* throbOn = "";  // the page on which two wrong answers make the lamps throb
};

class RealProgramLesson : public RealProgram, public ::testing::WithParamInterface<LessonOfAKind> {};

// A lesson of each page kind, from the menu, to its end, each in a program started afresh; the timed steps
// met on the way are timed from outside.
TEST_P(RealProgramLesson, PlaysToItsEnd) {
    ShellScreen& screen = copy_->shell->screen();
    auto* menu = dynamic_cast<MenuModule*>(copy_->shell->module());
    ASSERT_NE(menu, nullptr);
    trophyCam_ = recorder(screen.pokal->stageBounds().adjusted(-12, -12, 12, 12));
    learner_->tap(*menu->btn[std::size_t(GetParam().chapter - 1)]);
    idle(1.5);
    bool throbbed = false;
    for (int part = 1; part <= GetParam().parts; ++part) {
        ASSERT_NE(lesson(), nullptr);
        const QString address = copy_->shell->current().text();
        // After three quiet seconds, the first tap's recording reaches the sound device within 0.1 s.
        idle(3.0);
        firstSound_ = -1;
        const bool quiet = copy_->audio.playing().isEmpty();
        const int pages = lesson()->pageCount();
        for (int p = 1; p <= pages; ++p) {
            firstRelease_ = -1;
            const QString name = QStringLiteral("%1-%2").arg(address).arg(p);
            page_ = name;
            if (name == QLatin1String(GetParam().throbOn) && !throbbed) {
                throbbed = true;
                ASSERT_NO_FATAL_FAILURE(measureThrob());
                p = 0;  // the part again from its first page
                continue;
            }
            std::unique_ptr<ScreenRecorder> picture;
            rightWords_.clear();
            if (name == QLatin1String(GetParam().hintOn)) {
                ASSERT_NO_FATAL_FAILURE(measureHint());
                auto* tiles = dynamic_cast<LetterTilesPage*>(lesson()->page());
                picture = recorder(QRectF(tiles->picture().mapToScene(QPointF(230, 20)), QSizeF(340, 240)));
            }
            ASSERT_NO_FATAL_FAILURE(playPage(name));
            if (picture) ASSERT_NO_FATAL_FAILURE(measurePauses(*picture));
            const Timing& t = timings_.back();
            std::printf("%s: navigation %.3f s after the last gesture (%.3f s in the copy; sent in %.4f s)\n",
                        qPrintable(t.page), t.program, t.copy, t.spread);
            // A frame of the clips, and the 4-ms steps in which the screen is watched. The gesture left
            // between the start and the end of its sending, which on a busy machine can be far apart.
            EXPECT_GE(t.program + t.spread, t.copy - kFrame - 0.01) << t.page.toStdString();
            EXPECT_LE(t.program, t.copy + kFrame + 0.01) << t.page.toStdString();
            if (p == 1 && quiet && sound_ && firstSound_ >= 0) {  // the page's first tap starts a recording
                const double heard = sound_->firstSoundAfter(firstRelease_ - 0.05);
                ASSERT_GE(heard, 0) << "no sound reached the device";
                std::printf("%s: the first tap's recording reached the device %.3f s after the tap\n",
                            qPrintable(address), heard - firstRelease_);
                EXPECT_LT(heard - firstRelease_, 0.1);
            }
            // Next, on the last page too: it opens the chapter's next part.
            learner_->tap(*screen.mc_gonext.bg);
            idle(1.5);
        }
    }
    EXPECT_EQ(unlike_, 0) << "presses where the program did not show what the copy showed";
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, RealProgramLesson,
    ::testing::Values(LessonOfAKind{1, 1,
                                    "sound board, word to picture, phrase builder, letter tiles, read-along"},
                      LessonOfAKind{2, 1, "listen and pick, missing letter"},
                      LessonOfAKind{3, 2, "sound quiz, drag to boxes", "", "3.2-2"},
                      LessonOfAKind{9, 1, "word split", "9.1-2"}, LessonOfAKind{10, 1, "story quiz"}),
    [](const auto& info) { return "Chapter" + std::to_string(info.param.chapter); });

}  // namespace
}  // namespace tid::test
