// The program itself, `tid`, in a display server and with a sound server of its own, played from outside
// as a learner plays it: real pointer and key events through the XTEST extension, on the wall clock.
//
// What to do comes from a copy of the course in this process, with the same seed, worked by the test
// learner on a clock that keeps pace with the wall clock: each of its gestures goes to the program when
// the copy makes it, once the program shows what the copy shows where the gesture lands. At the end of
// each page the program must show the page as the copy does; the times measured are the program's own.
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
#include "shell/menu/menu_module.h"
#include "shell/screen.h"
#include "tests/real_program/x_session.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

constexpr std::uint64_t kSeed = 20261231;
constexpr double kFrame = 1.0 / Clock::kClipRate;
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
        waitUntilCopyTime(g.time);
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
            case Kind::Release:
                x_->movePointer(at);
                x_->button(false);
                lastRelease_ = wallSeconds();
                lastReleaseAt_ = g.time;
                if (firstRelease_ < 0) {
                    firstRelease_ = lastRelease_;
                    firstReleaseAt_ = g.time;
                }
                break;
            case Kind::Letter:
                x_->type(g.text.at(0));
                lastRelease_ = wallSeconds();
                lastReleaseAt_ = g.time;
                break;
            case Kind::Enter:
                x_->type(QLatin1Char('\n'));
                lastRelease_ = wallSeconds();
                lastReleaseAt_ = g.time;
                break;
        }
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
        timings_.push_back({name, copyRest - lastReleaseAt_, programRest - lastRelease_});
        idle(0.5);
        EXPECT_TRUE(showsAsCopy(QRect(0, 180, 800, 1100), 5))
            << name.toStdString() << ": the program does not show the solved page as the copy does";
    }

    /// How long after the page's last gesture its navigation came to rest.
    struct Timing {
        QString page;
        double copy;     // in the copy, on its clock
        double program;  // in the program, on the wall clock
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
    double firstReleaseAt_ = -1;  // the copy's time of the page's first release
    double firstSound_ = -1;      // the copy's time at which the page's first tap started a recording
    int unlike_ = 0;
    int shown_ = 0;  // pictures left behind
    QString page_;   // the page being played  // presses where the program never showed what the copy showed
    double lastReleaseAt_ = -1;  // the copy's time of the last release
    std::unique_ptr<Scope> watch_;
    bool naviWasShown_ = false;
    double naviShownAt_ = -1;  // the copy's time at which the page's navigation came
    std::vector<Timing> timings_;
};

struct LessonOfAKind {
    int chapter;  // the menu's button
    int parts;    // parts played, from the chapter's first
    const char* kinds;
};

class RealProgramLesson : public RealProgram, public ::testing::WithParamInterface<LessonOfAKind> {};

// A lesson of each page kind, from the menu, to its end, each in a program started afresh. The word split
// (9.1) is not among them yet: on its letter-tile page the program and its copy lay the tiles out apart.
TEST_P(RealProgramLesson, PlaysToItsEnd) {
    ShellScreen& screen = copy_->shell->screen();
    auto* menu = dynamic_cast<MenuModule*>(copy_->shell->module());
    ASSERT_NE(menu, nullptr);
    learner_->tap(*menu->btn[std::size_t(GetParam().chapter - 1)]);
    idle(1.5);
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
            ASSERT_NO_FATAL_FAILURE(playPage(QStringLiteral("%1-%2").arg(address).arg(p)));
            const Timing& t = timings_.back();
            std::printf("%s: navigation %.3f s after the last gesture (%.3f s in the copy)\n",
                        qPrintable(t.page), t.program, t.copy);
            // A frame of the clips, and the 4-ms steps in which the screen is watched.
            EXPECT_NEAR(t.program, t.copy, kFrame + 0.01) << t.page.toStdString();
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
                      LessonOfAKind{3, 2, "sound quiz, drag to boxes"}, LessonOfAKind{10, 1, "story quiz"}),
    [](const auto& info) { return "Chapter" + std::to_string(info.param.chapter); });

}  // namespace
}  // namespace tid::test
