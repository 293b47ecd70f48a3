// The window steps the clock by the wall clock: timed work happens when its time has come, whether or not
// anything moved in between. These tests run the real window and measure real time; the limits are a frame
// or so, not the tenths of a second a slow clock loses.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/stage_view.h"
#include "platform/audio.h"
#include "platform/clip.h"
#include "platform/node.h"
#include "platform/stage.h"

namespace tid {
namespace {

constexpr double kFrame = 0.05;  // what a frame may be off by, with room for a busy test machine

class RealTime : public ::testing::Test {
  protected:
    RealTime() {
        view.resize(400, 640);
        view.show();
        wall.start();
        idleFor(0.2);
    }

  public:
    double seconds() const { return wall.nsecsElapsed() / 1e9; }
    double now() const { return seconds(); }

  protected:
    // Runs the event loop for a while; the window sleeps if nothing moves.
    void idleFor(double s) {
        QEventLoop loop;
        QTimer::singleShot(int(s * 1000), &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Runs the event loop until `done` holds; fails if it never does.
    void waitUntil(const std::function<bool()>& done) {
        const double limit = seconds() + 30;
        while (!done() && seconds() < limit)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        ASSERT_TRUE(done()) << "still waiting after 30 s";
    }

    Clock clock;
    Stage stage{clock};
    StageView view{stage};
    Scope scope{clock};
    QElapsedTimer wall;
};

TEST_F(RealTime, DelayedCallsRunWhenTheirTimeHasCome) {
    std::map<double, double> late;  // by delay: how late the call ran, in seconds
    auto call = [&](double delay) {
        const double due = seconds() + delay;
        scope.after(delay, [&, delay, due] { late[delay] = seconds() - due; });
    };
    call(2.0);  // scheduled on a window that has slept since it opened
    idleFor(0.3);
    // Shorter work while the window sleeps toward the 2-s call.
    call(1.0);
    call(0.1);
    // A call made by a call, as a countdown makes its next tick.
    scope.after(0.5, [&] { call(0.7); });
    waitUntil([&] { return late.size() == 4; });
    for (double delay : {0.1, 0.7, 1.0, 2.0}) EXPECT_NEAR(late[delay], 0, kFrame) << delay << " s";
}

TEST_F(RealTime, ASoundEndsWhenItHasPlayedItsLength) {
    Audio audio(clock, QString::fromUtf8(TID_FIXTURES));
    const auto tone = audio.load(QStringLiteral("tone_440hz_mono_22050.mp3"));
    ASSERT_TRUE(tone->playable());
    const double start = seconds();
    double ended = -1;
    auto channel = audio.play(tone);
    channel->onEnd(scope.token(), [&] { ended = seconds() - start; });
    idleFor(0.25);
    EXPECT_NEAR(channel->position(), 0.25, kFrame);  // where a read-along shows the words
    waitUntil([&] { return ended >= 0; });
    EXPECT_NEAR(ended, tone->seconds(), kFrame);
}

TEST_F(RealTime, ATweenStartedByAPressMovesOnTheNextFrame) {
    auto* box = stage.root().make<Rect>(QRectF(0, 0, 200, 200), Qt::gray);
    box->setDecor(false);
    double pressed = -1;
    box->on(PointerType::Down, [&](PointerEvent&) {
        pressed = seconds();
        scope.tween(*box, 1.0, TweenTo{.x = 400.0}, {.ease = QEasingCurve::Linear});
    });
    scope.after(10, [] {});  // far-off work, as the menu's countdown keeps: the window sleeps toward it
    idleFor(0.5);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(100, 100)));
    ASSERT_GE(pressed, 0);
    waitUntil([&] { return box->x() > 0; });
    EXPECT_LT(seconds() - pressed, kFrame);
    EXPECT_LT(box->x(), 400 * kFrame * 2);  // from where it stood, not from where a lagging clock puts it
    waitUntil([&] { return box->x() >= 400; });
    EXPECT_NEAR(seconds() - pressed, 1.0, kFrame);
}

// A clip records the frames it shows, when it shows them and the frame on screen at each paint.
class WatchedClip {
  public:
    static constexpr int kFrames = 48;  // two seconds

    WatchedClip(RealTime& test, Clock& clock, Stage& stage, QWidget& viewport)
        : clip_(stage.root().make<Clip>(clock, kFrames)) {
        auto* box = clip_->make<Rect>(QRectF(0, 0, 100, 100), Qt::gray);
        box->setDecor(false);
        clip_->setOnShow([this, box, &test](int frame) {
            box->setX(frame * 10);  // each frame looks different, so each asks for a paint
            if (frame < kFrames || ended_ >= 0) return;
            ended_ = test.now();
            clip_->stop();  // so that the window sleeps again
        });
        clip_->gotoAndStop(1);
        painted_.emplace(viewport, [this] { frames_.push_back(clip_->currentFrame()); });
    }
    void start(double at) {
        started_ = at;
        frames_.clear();
        ended_ = -1;
        clip_->gotoAndPlay(1);
    }
    /// The frame that the first paint after the start showed, or 0 before there was one.
    int firstPainted() const { return frames_.empty() ? 0 : frames_.front(); }
    double started() const { return started_; }
    double ended() const { return ended_; }

  private:
    // Sees each paint of the window, after the view has drawn it.
    class PaintWatch : public QObject {
      public:
        PaintWatch(QWidget& w, std::function<void()> fn) : fn_(std::move(fn)) { w.installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) fn_();
            return false;
        }

      private:
        std::function<void()> fn_;
    };

    Clip* clip_;
    std::optional<PaintWatch> painted_;
    std::vector<int> frames_;
    double started_ = -1;
    double ended_ = -1;
};

// A clip that starts after the window has slept shows its first frame first, whatever woke the window,
// and then runs its length: the quiet before it is not time it has played.
TEST_F(RealTime, AClipStartedAfterAQuietBeginsAtItsFirstFrame) {
    WatchedClip byKey(*this, clock, stage, *view.viewport());
    WatchedClip byCall(*this, clock, stage, *view.viewport());
    stage.onKeyUp([&](int) { byKey.start(now()); });
    idleFor(3.0);
    QTest::keyClick(&view, Qt::Key_Return);
    waitUntil([&] { return byKey.ended() >= 0; });
    // The call comes due after another quiet of 3 s, with no input to wake the window before it.
    scope.after(3.0, [&] { byCall.start(now()); });
    waitUntil([&] { return byCall.ended() >= 0; });
    for (const WatchedClip* clip : {&byKey, &byCall}) {
        EXPECT_LE(clip->firstPainted(), 2);
        // Frames 2 to 48 each wait for a clip frame of the clock; the first comes within one.
        EXPECT_NEAR(clip->ended() - clip->started(), (WatchedClip::kFrames - 1.5) / Clock::kClipRate,
                    0.5 / Clock::kClipRate + kFrame);
    }
}

// Presses in quick turn, as a learner taps next twice or two letter tiles, are each a press.
TEST_F(RealTime, EveryPressReachesTheStage) {
    auto* box = stage.root().make<Rect>(QRectF(0, 0, 800, 1280), Qt::gray);
    box->setDecor(false);
    int downs = 0, ups = 0;
    box->on(PointerType::Down, [&](PointerEvent&) { ++downs; });
    box->on(PointerType::Up, [&](PointerEvent&) { ++ups; });
    const QPoint at = view.mapFromScene(QPointF(400, 640));
    // Through the window system, which makes the second of two quick clicks a double-click.
    QWindow* window = view.windowHandle();
    const QPoint inWindow = view.viewport()->mapTo(&view, at);
    QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
    idleFor(0.1);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    QPointingDevice* touch = QTest::createTouchDevice();
    for (int tap = 0; tap < 2; ++tap) {
        QTest::touchEvent(view.viewport(), touch).press(0, at);
        QTest::touchEvent(view.viewport(), touch).release(0, at);
        idleFor(0.25);
    }
    EXPECT_EQ(downs, 4);
    EXPECT_EQ(ups, 4);
}

// The window wakes for work that was scheduled while it slept, whoever scheduled it: each kind of work
// says when it is due.
TEST(ScheduledWork, EachKindSaysWhenItIsDue) {
    Clock clock;
    Scope scope(clock);
    Node node;
    std::vector<double> due;
    clock.onSchedule = [&](double d) { due.push_back(d); };
    scope.after(0.3, [] {});
    scope.everyFrame([] {});
    const int ticker = clock.addTicker([] {});
    scope.tween(node, 1.0, TweenTo{.x = 10.0}, {.delay = 0.2});
    scope.tween(node, 1.0, TweenTo{.y = 10.0});
    EXPECT_EQ(due, (std::vector<double>{0.3, 0, 0, 0.2, 0}));
    clock.removeTicker(ticker);
}

}  // namespace
}  // namespace tid
