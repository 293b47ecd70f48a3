// The clock and what it drives: delayed calls, scopes, tweens and clips; and the random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/node.h"
#include "platform/random.h"

namespace tid {
namespace {

TEST(Clock, DelayedCallsRunInTimeOrderAndNeverInTheFrameThatMadeThem) {
    Clock clock;
    Scope scope(clock);
    std::vector<int> order;
    scope.after(0.5, [&] { order.push_back(2); });
    scope.after(0.2, [&] { order.push_back(1); });
    scope.after(0, [&] {
        order.push_back(0);
        scope.after(0, [&] { order.push_back(9); });  // runs one frame later
    });
    EXPECT_TRUE(order.empty());
    clock.advance(0.01);
    EXPECT_EQ(order, (std::vector<int>{0}));
    clock.advance(0.01);
    EXPECT_EQ(order, (std::vector<int>{0, 9}));
    clock.run(0.6);
    EXPECT_EQ(order, (std::vector<int>{0, 9, 1, 2}));
}

TEST(Clock, WorkOfAGoneOwnerIsDropped) {
    Clock clock;
    Node node;
    int calls = 0;
    {
        Scope scope(clock);
        scope.after(0.1, [&] { ++calls; });
        scope.everyFrame([&] { ++calls; });
        scope.tween(node, 1, TweenTo{.x = 100.0});
    }
    clock.run(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node.x(), 0);
}

TEST(Clock, ACancelledCallAloneIsDroppedAndALetGoHandleStillRuns) {
    Clock clock;
    Scope scope(clock);
    std::vector<int> ran;
    Pending first = scope.after(0.5, [&] { ran.push_back(1); });
    scope.after(0.5, [&] { ran.push_back(2); });  // its handle is let go at once
    Pending third = scope.after(1.0, [&] { ran.push_back(3); });
    EXPECT_TRUE(first.waiting());
    first.cancel();
    EXPECT_FALSE(first.waiting());
    clock.run(1.1);
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    EXPECT_FALSE(third.waiting());  // it has run
    third.cancel();                 // too late: nothing happens
    EXPECT_FALSE(Pending{}.waiting());
}

// A round ends its own work when reset, and all of it when the scope it belongs to ends or is reset;
// what either starts afterwards runs.
TEST(Clock, ARoundEndsWithItsOwnResetAndWithItsScope) {
    Clock clock;
    Node node;
    QStringList ran;
    auto scope = std::make_unique<Scope>(clock);
    Scope round(*scope);
    Scope inner(round);
    const auto log = [&](const char* what) {
        return [&ran, what] { ran.push_back(QString::fromLatin1(what)); };
    };
    scope->after(0.1, log("scope"));
    round.after(0.1, log("round"));
    Pending innerCall = inner.after(0.1, log("inner"));
    round.reset();
    EXPECT_FALSE(innerCall.waiting());
    clock.run(0.2);
    EXPECT_EQ(ran, QStringList{QStringLiteral("scope")});

    ran.clear();
    round.after(0.1, log("round again"));
    inner.after(0.1, log("inner again"));
    round.tween(node, 0.5, TweenTo{.x = 100.0});
    scope->reset();
    scope->after(0.1, log("scope again"));
    clock.run(1);
    EXPECT_EQ(ran, QStringList{QStringLiteral("scope again")});
    EXPECT_EQ(node.x(), 0);

    ran.clear();
    round.after(0.1, log("round after the reset"));
    clock.run(0.2);
    EXPECT_EQ(ran, QStringList{QStringLiteral("round after the reset")});
}

TEST(Clock, TwoTweensOfOnePropertyWithDifferentDelaysBothRun) {
    Clock clock;
    Scope scope(clock);
    Node n;
    n.setOpacity(0);
    scope.tween(n, 0.5, TweenTo{.alpha = 1.0});
    scope.tween(n, 0.5, TweenTo{.alpha = 0.0}, {.delay = 5});
    clock.run(0.6);
    EXPECT_DOUBLE_EQ(n.opacity(), 1.0);
    clock.run(4.3);
    EXPECT_DOUBLE_EQ(n.opacity(), 1.0);  // held until the second begins
    clock.run(0.6);
    EXPECT_DOUBLE_EQ(n.opacity(), 0.0);
}

TEST(Clock, TweenStartsFromWhereTheObjectIsWhenItsDelayEnds) {
    Clock clock;
    Scope scope(clock);
    Node n;
    bool done = false;
    scope.tween(n, 1, TweenTo{.x = 100.0},
                {.delay = 1, .ease = QEasingCurve::Linear, .onComplete = [&] { done = true; }});
    clock.run(0.5);
    n.setX(50);  // moved during the delay
    clock.run(1.0);
    EXPECT_NEAR(n.x(), 75, 1.0);
    EXPECT_FALSE(done);
    clock.run(0.6);
    EXPECT_NEAR(n.x(), 100, 1e-9);
    EXPECT_TRUE(done);
}

TEST(Clock, AutoAlphaShowsAtTheStartAndHidesAtZero) {
    Clock clock;
    Scope scope(clock);
    Node n;
    n.setVisible(false);
    n.setOpacity(0);
    scope.tween(n, 0.4, TweenTo{.autoAlpha = 1.0});
    clock.advance(0.01);
    EXPECT_TRUE(n.isVisible());
    clock.run(0.5);
    scope.tween(n, 0.4, TweenTo{.autoAlpha = 0.0});
    clock.run(0.2);
    EXPECT_TRUE(n.isVisible());
    clock.run(0.3);
    EXPECT_FALSE(n.isVisible());
}

TEST(Clock, ATweenOfNoLengthActsAtOnceAndKilledTweensStandStill) {
    Clock clock;
    Scope scope(clock);
    Node n;
    n.setRotation(30);
    scope.tween(n, 0, TweenTo{.rotation = 0.0});
    EXPECT_EQ(n.rotation(), 0);
    scope.tween(n, 1, TweenTo{.x = 100.0});
    clock.run(0.5);
    const double x = n.x();
    clock.killTweensOf(n);
    clock.run(1);
    EXPECT_EQ(n.x(), x);
    EXPECT_FALSE(clock.isTweening(n));
}

TEST(Clip, PlaysAt24FramesASecondRunsScriptsAndWraps) {
    Clock clock;
    Clip clip(clock, 10);
    std::vector<int> scripts;
    clip.setScript(5, [&] { scripts.push_back(5); });
    clip.setScript(10, [&] { scripts.push_back(10); });
    clip.play();
    clock.run(4.0 / 24 + 0.001);
    EXPECT_EQ(clip.currentFrame(), 5);
    EXPECT_EQ(scripts, (std::vector<int>{5}));
    clock.run(6.0 / 24);
    EXPECT_EQ(clip.currentFrame(), 1);  // wrapped after frame 10
    EXPECT_EQ(scripts, (std::vector<int>{5, 10}));
    enum class Label { Mid = 5 };
    clip.gotoAndStop(Label::Mid);  // a jump to a labelled frame runs the frame's script too
    EXPECT_EQ(scripts.back(), 5);
    EXPECT_FALSE(clip.isPlaying());
    clock.run(1);
    EXPECT_EQ(clip.currentFrame(), 5);
}

TEST(Clip, AScriptThatStopsHoldsTheFrame) {
    Clock clock;
    Clip clip(clock, 30);
    clip.setScript(12, [&] { clip.stop(); });
    clip.gotoAndPlay(2);
    clock.run(2);
    EXPECT_EQ(clip.currentFrame(), 12);
    EXPECT_FALSE(clip.isPlaying());
}

TEST(Clip, AtItsOwnRateItPassesEveryFrameAndAJumpStartsTheCountAgain) {
    Clock clock;
    Clip clip(clock, 200);
    clip.setFrameRate(31.5);  // 21 frames to every 16 of the clock's
    std::vector<int> shown;
    clip.setOnShow([&](int frame) { shown.push_back(frame); });
    clip.gotoAndPlay(1);
    clock.run(1.0);
    EXPECT_EQ(clip.currentFrame(), 32);  // 31.5 frames on, whole frames only
    ASSERT_EQ(shown.size(), 32u);
    for (std::size_t i = 0; i < shown.size(); ++i) ASSERT_EQ(shown[i], int(i) + 1) << "a frame was skipped";

    // On its fourth clip frame a clip started now moves on by two frames, 5 and 6; a jump on frame 5
    // ends that move, and the clip counts anew from where it jumped to.
    clip.setScript(5, [&] { clip.gotoAndPlay(100); });
    shown.clear();
    clip.gotoAndPlay(1);
    clock.run(4.0 / 24 + 0.001);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 100}));
    clock.run(1.0);
    EXPECT_EQ(clip.currentFrame(), 131);

    // A script may delete its clip while the clip still has frames due on that clip frame.
    auto* doomed = new Clip(clock, 50);
    doomed->setFrameRate(60);
    doomed->setScript(10, [&] { delete doomed; });
    doomed->gotoAndPlay(1);
    clock.run(0.5);
}

TEST(Random, RandRangeAndShuffleFollowTheirFormulas) {
    Random r(3);
    for (int i = 0; i < 2000; ++i) {
        const int v = randRange(r, 0, 30);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 30);
        const int s = randRange(r, 0.9, 2.6);
        ASSERT_TRUE(s == 0 || s == 1 || s == 2);
        ASSERT_EQ(randRange(r, 0.5, 0.9), 0);
        ASSERT_EQ(randRange(r, -40, 40) < 40, true);
    }
    EXPECT_EQ(randRange(r, 2.5, 2.5), 2);
    std::vector<int> empty, one{7}, many{0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_TRUE(shuffleArray(r, empty).empty());
    EXPECT_EQ(shuffleArray(r, one), std::vector<int>{7});
    auto& same = shuffleArray(r, many);
    EXPECT_EQ(&same, &many);
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace tid
