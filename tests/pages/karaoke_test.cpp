// The read-along page's done-callback form, with the months' clip, in the real shell on a stepped clock.
#include "lessons/read_alongs.h"
#include "pages/page_kinds.h"
#include "tests/harness.h"

namespace tid::test {
namespace {

class DoneCallback : public ShellHarness {
  protected:
    void SetUp() override {
        ModuleRegistry modules = standIns();
        modules[QStringLiteral("7_3_1")] = moduleOf(QStringLiteral("7_3_1"), Lesson{monthsReadAlong()});
        start(std::move(modules));
        clock.run(1.5);
        shell->jumpFromChild(QStringLiteral("2.1"));
        clock.run(0.01);
        auto* lesson = dynamic_cast<LessonModule*>(shell->module());
        page = lesson ? dynamic_cast<KaraokePage*>(lesson->page()) : nullptr;
        ASSERT_NE(page, nullptr);
        heard();
    }
    ReadAlong& clip() const { return page->clip(); }
    // Steps the clock frame by frame until the clip shows `frame` (a generous limit only fails a hang).
    void until(int frame) {
        for (int i = 0; i < 2000 && clip().currentFrame() != frame; ++i) clock.advance(1.0 / 24);
        ASSERT_EQ(clip().currentFrame(), frame);
    }
    bool navi() const { return shell->screen().mc_navi->isVisible(); }
    bool replayShown() const { return page->replayPair().button().isVisible(); }
    bool signShown() const { return page->replayPair().sign().isVisible(); }
    bool speaking() const { return audio.playing().contains(kSpeech); }
    const QString kSpeech = QStringLiteral("assets/speaker_tid_man/readalong/manader.mp3");
    KaraokePage* page = nullptr;
};

TEST_F(DoneCallback, TheReplayAndTheBarComeAt511WhileTheClipPlaysOnAndItStopsOn523) {
    EXPECT_TRUE(shell->screen().notepad->isVisible());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    until(clip().speechFrame());
    EXPECT_TRUE(speaking());
    until(510);
    EXPECT_FALSE(navi());
    EXPECT_FALSE(replayShown());
    EXPECT_TRUE(signShown());
    EXPECT_FALSE(speaking()) << "the speech is over by frame 511";
    until(511);
    EXPECT_TRUE(navi());
    EXPECT_TRUE(replayShown());
    EXPECT_FALSE(signShown());
    EXPECT_TRUE(clip().isPlaying());
    until(523);
    EXPECT_FALSE(clip().isPlaying());
    EXPECT_TRUE(replayShown());
    clock.run(30);
    EXPECT_EQ(clip().currentFrame(), 523);
    EXPECT_EQ(clip().pictureShown(), look::picture(QStringLiteral("month12")));
    EXPECT_TRUE(navi());
    EXPECT_TRUE(shell->screen().notepad->isVisible());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
}

TEST_F(DoneCallback, AReplayPlaysTheWholeClipAgainFromFrame1WhetherPressedBeforeOrAfterTheStop) {
    for (int pressAt : {515, 523}) {
        until(pressAt);
        ASSERT_TRUE(replayShown());
        tap(page->replayPair().button());
        EXPECT_LE(clip().currentFrame(), 3) << "pressed at " << pressAt;
        EXPECT_TRUE(clip().isPlaying());
        EXPECT_FALSE(replayShown());
        EXPECT_TRUE(signShown());
        EXPECT_TRUE(navi());
        until(clip().speechFrame());
        EXPECT_TRUE(speaking());
        until(510);
        EXPECT_FALSE(replayShown());
        EXPECT_TRUE(navi());
        until(511);
        EXPECT_TRUE(replayShown());
    }
    until(523);
    clock.run(1);
    EXPECT_EQ(clip().currentFrame(), 523);
    EXPECT_FALSE(clip().isPlaying());
}

}  // namespace
}  // namespace tid::test
