// The sound board's head speaker and its unlocked form, in the real shell on a stepped clock.
#include "pages/page_kinds.h"
#include "tests/harness.h"

namespace tid::test {
namespace {

// Paths are relative to the assets folder, as the page settings want them; asset() gives the form
// in which the audio reports a sound.
const QString kMonday = QStringLiteral("speaker_tid_man/mandag.mp3");
const QString kTuesday = QStringLiteral("speaker_tid_man/tisdag.mp3");
const QString kWednesday = QStringLiteral("speaker_tid_man/onsdag.mp3");

QString asset(const QString& file) { return QStringLiteral("assets/") + file; }

// Call open() first in each test: the accessors below dereference the module, the board and the
// head speaker without checking them.
class SoundBoardTest : public ShellHarness {
  protected:
    // A board of three days opening part 1.2, with a head speaker that plays the first day's recording.
    void open(bool lockInput, QString head = kMonday) {
        ModuleRegistry modules = standIns();
        const SoundBoard settings{.phrases = {{kMonday, {QStringLiteral("måndag")}},
                                              {kTuesday, {QStringLiteral("tisdag")}},
                                              {kWednesday, {QStringLiteral("onsdag")}}},
                                  .head = std::move(head),
                                  .lockInput = lockInput};
        modules[QStringLiteral("7_2_1")] = moduleOf(QStringLiteral("7_2_1"), Lesson{settings});
        start(std::move(modules));
        clock.run(1.5);
        shell->jumpFromChild(QStringLiteral("1.2"));
        clock.run(0.5);
        // A fatal assertion needs a function that returns void, which is why open() hands nothing
        // back.
        ASSERT_NE(board(), nullptr);
        // heard() empties its list as it is read, so this drops what sounded while the part opened
        // and the tests see their own sounds alone.
        heard();
    }
    LessonModule& lesson() const { return dynamic_cast<LessonModule&>(*shell->module()); }
    // The pointer cast gives null when the part shows another kind of page, which open() checks;
    // the reference cast in lesson() would throw instead.
    SoundBoardPage* board() const { return dynamic_cast<SoundBoardPage*>(lesson().page()); }
    SpeakerButton& head() const { return *board()->headSpeaker(); }
    // Day speakers begin at index 1 of speakers(), while cards() begins at 0: item 2 is
    // speakers()[3] but cards()[2].
    SpeakerButton& speaker(int item) const { return *board()->speakers()[std::size_t(item) + 1]; }
    Rect& card(int item) const { return board()->cards()[std::size_t(item)]->bgplatta(); }
    int cardFrame(int item) const { return board()->cards()[std::size_t(item)]->platta().currentFrame(); }
    bool navi() const { return shell->screen().mc_navi->isVisible(); }
    void untilQuiet() {
        // Waits at most 400 steps of 0.05 s, 20 s in all, so a sound that does not end fails the
        // assertion below instead of hanging the test.
        for (int i = 0; i < 400 && !audio.playing().isEmpty(); ++i) clock.run(0.05);
        ASSERT_TRUE(audio.playing().isEmpty());
    }
    // Taps at the middle of a node, whatever lies on top of it there.
    void tapAt(const Node& n) {
        const QPointF p = n.stageBounds().center();
        stage.pointerDown(p);
        stage.pointerUp(p);
        clock.run(0.05);
    }
};

// The parameter is lockInput, so the test body runs once for each way the board can treat input.
class HeadSpeaker : public SoundBoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HeadSpeaker, PlaysItsOwnRecordingWhenTappedAndNeverCounts) {
    const bool lock = GetParam();
    open(lock);
    // Look 1 is a speaker at rest, 2 one under the pointer and 3 one whose recording plays.
    EXPECT_EQ(head().shownLook(), 1);
    EXPECT_TRUE(audio.playing().isEmpty()) << "the head speaker never plays by itself";
    // Its recording is the first day's, yet it marks no card and sets no flag.
    tap(head().bg());
    EXPECT_EQ(heard(), QStringList{asset(kMonday)});
    EXPECT_EQ(head().shownLook(), 3);
    EXPECT_FALSE(head().bg().mouseEnabled());
    EXPECT_EQ(lesson().input(), !lock);
    // Card 0 uses the same file as the head speaker; frame 1 shows it still unheard, where a heard
    // card stands on frame 3.
    EXPECT_EQ(cardFrame(0), 1);
    EXPECT_FALSE(board()->started(0));
    untilQuiet();
    EXPECT_EQ(head().shownLook(), 1);
    EXPECT_TRUE(head().bg().mouseEnabled());
    EXPECT_TRUE(lesson().input());
    for (int k = 0; k < 3; ++k) {
        // Checked before each tap: at k = 0 the head speaker alone has played, at k = 2 two days
        // have, and neither is enough for the bar.
        EXPECT_FALSE(navi()) << "after " << k << " days";
        tap(card(k));
        untilQuiet();
    }
    EXPECT_TRUE(navi());
    // Played again after the end, it leaves the bar shown and every card heard.
    tap(head().bg());
    // The list was last emptied after the first head tap, so it also holds the three days; its
    // last entry is the one that matters.
    EXPECT_EQ(heard().back(), asset(kMonday));
    EXPECT_TRUE(navi());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(cardFrame(k), 3);
}

INSTANTIATE_TEST_SUITE_P(SoundBoard, HeadSpeaker, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "Locked" : "Unlocked");
                         });

TEST_F(SoundBoardTest, TheHeadSpeakerTakesPartInEveryReset) {
    open(true);
    tap(card(1));
    untilQuiet();
    // The reset is tried in both directions: the head starting leaves a day's speaker at look 1,
    // and then a day's phrase leaves the head there.
    tap(head().bg());
    EXPECT_EQ(speaker(1).shownLook(), 1);
    untilQuiet();
    tap(card(2));
    EXPECT_EQ(head().shownLook(), 1);
    EXPECT_EQ(speaker(2).shownLook(), 3);
}

TEST_F(SoundBoardTest, UnlockedATapOnAnotherSpeakerCutsThePhraseOffAtOnce) {
    open(false);
    // Starts a shell sound before the board's phrase, so that the cut-off below has something it
    // must leave playing.
    shell->f_snd_wrong();
    tap(card(0));
    ASSERT_TRUE(audio.playing().contains(asset(kMonday)));
    EXPECT_TRUE(lesson().input());
    tap(speaker(1).bg());
    EXPECT_FALSE(audio.playing().contains(asset(kMonday)));
    EXPECT_TRUE(audio.playing().contains(asset(kTuesday)));
    // Only the board's own phrase stops: the shell's feedback plays on.
    EXPECT_TRUE(audio.playing().contains(QStringLiteral("assets/wrong.mp3")));
    EXPECT_EQ(speaker(0).shownLook(), 1);
    EXPECT_TRUE(speaker(0).bg().mouseEnabled());
    EXPECT_EQ(speaker(1).shownLook(), 3);
    EXPECT_EQ(head().shownLook(), 1);
    // Both cards count as heard, the first though its phrase was cut off and the second while its
    // phrase still plays.
    EXPECT_EQ(cardFrame(0), 3);
    EXPECT_EQ(cardFrame(1), 3);
    // The head speaker cuts it off too.
    tap(head().bg());
    // The filter keeps the board's recordings and leaves out the shell's feedback, which may still
    // be sounding.
    EXPECT_EQ(audio.playing().filter(QStringLiteral("speaker_tid")), QStringList{asset(kMonday)});
    EXPECT_EQ(speaker(1).shownLook(), 1);
    untilQuiet();
    EXPECT_TRUE(lesson().input());
    // Three recordings have started, but the head's does not count and the third card is
    // untouched, so the bar stays hidden.
    EXPECT_FALSE(navi());
}

TEST_F(SoundBoardTest, UnlockedThePlayingCardStartsItsPhraseAgainAndItsSpeakerDoesNothing) {
    open(false);
    tap(card(2));
    ASSERT_EQ(heard(), QStringList{asset(kWednesday)});
    clock.run(0.3);
    tap(card(2));
    EXPECT_EQ(heard(), QStringList{asset(kWednesday)});
    // A single entry shows that the first run was stopped, not overlaid by the second.
    EXPECT_EQ(audio.playing(), QStringList{asset(kWednesday)});
    EXPECT_EQ(speaker(2).shownLook(), 3);
    // The playing speaker takes no pointer input, so the tap goes to its place on the stage
    // through tapAt().
    tapAt(speaker(2).bg());
    EXPECT_TRUE(heard().isEmpty());
    EXPECT_EQ(speaker(2).shownLook(), 3);
}

TEST_F(SoundBoardTest, UnlockedTheOtherSpeakersShowTheirHoverLookWhileAPhrasePlays) {
    open(false);
    tap(card(0));
    ASSERT_FALSE(audio.playing().isEmpty());
    stage.pointerMove(speaker(1).bg().stageBounds().center());
    EXPECT_EQ(speaker(1).shownLook(), 2);
    stage.pointerMove(head().bg().stageBounds().center());
    EXPECT_EQ(speaker(1).shownLook(), 1);
    EXPECT_EQ(head().shownLook(), 2);
    // The playing speaker keeps look 3 while the pointer moves over its neighbours.
    EXPECT_EQ(speaker(0).shownLook(), 3);
}

TEST_F(SoundBoardTest, LockedNothingOfTheBoardAnswersWhileAPhrasePlays) {
    open(true);
    tap(card(0));
    ASSERT_FALSE(lesson().input());
    tapAt(speaker(1).bg());
    tapAt(head().bg());
    EXPECT_TRUE(heard().filter(QStringLiteral("tisdag")).isEmpty());
    EXPECT_EQ(speaker(0).shownLook(), 3);
    // The head shares its file with card 0, so a file name could not tell the two apart; its look
    // shows that it did not start.
    EXPECT_EQ(head().shownLook(), 1);
    untilQuiet();
    EXPECT_TRUE(lesson().input());
}

// A board that opens its part with a prompt: the next-part sound that the shell plays as the part opens
// stops as the prompt starts, so the prompt is heard alone.
TEST_F(ShellHarness, APromptThatPlaysByItselfIsHeardAlone) {
    ModuleRegistry modules = standIns();
    const QString prompt = QStringLiteral("speaker_tid_fem/vadgordu.mp3");
    modules[QStringLiteral("7_6_3")] =
        moduleOf(QStringLiteral("7_6_3"),
                 Lesson{SoundBoard{.phrases = {{kMonday, {QStringLiteral("måndag")}}}, .prompt = prompt}});
    start(std::move(modules));
    clock.run(1.5);
    // Goes to the part before, so that 9.1 is entered by an ordinary step forward, which brings
    // the next-part sound.
    shell->jumpFromChild(QStringLiteral("8.1"));
    clock.run(0.5);
    while (at() == QStringLiteral("8.1")) next();
    ASSERT_EQ(at(), QStringLiteral("9.1"));
    // 30 frames of 1/60 s cover half a second. Frames before the prompt starts are not judged,
    // since the next-part sound may still be heard there.
    for (int f = 0; f < 30; ++f) {
        const QStringList playing = audio.playing();
        if (playing.contains(asset(prompt))) {
            EXPECT_EQ(playing, QStringList{asset(prompt)}) << f;
        }
        clock.advance(1.0 / 60);
    }
    // Without this check the loop would also pass if the prompt had not started at all.
    EXPECT_EQ(audio.playing(), QStringList{asset(prompt)});
}

}  // namespace
}  // namespace tid::test
