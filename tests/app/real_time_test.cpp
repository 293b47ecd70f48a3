// The window steps the clock by the wall clock: timed work happens when its time has come, whether or not
// anything moved in between. These tests run the real window and measure real time; the limits are a frame
// or so, not the tenths of a second a slow clock loses.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "app/stage_view.h"
#include "platform/audio.h"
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
    double seconds() const { return wall.nsecsElapsed() / 1e9; }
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
