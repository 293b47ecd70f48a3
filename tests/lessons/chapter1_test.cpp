/*
 * Walks through the five weekday pages of part 1.2, first in one run from the menu to the next
 * part and then page by page. Each page test opens its page directly, acts through the simulated
 * learner and moves the test clock by hand, so delays are checked from both sides of the expected
 * moment. The week's words in calendar order are the shared reference for what is heard, shown and
 * spelt. Sounds are collected until heard() is called, which is why some tests call it and drop
 * the result before the step they examine.
 */
#include <QSet>

#include "pages/letter_tiles.h"
#include "pages/phrase_builder.h"
#include "pages/word_to_picture.h"
#include "platform/utf8.h"
#include "tests/lessons/course.h"

namespace tid::test {
namespace {

// Monday comes first, and the tests rely on it: the position in this list is both the index of a
// day's card or cell and the key for sorting days.
const QStringList& week() {
    static const QStringList days = u("måndag tisdag onsdag torsdag fredag lördag söndag").split(u(" "));
    return days;
}

class Course1 : public CourseHarness {
  protected:
    // Opens the weekdays, part 1.2, at `pageNumber`.
    template <class P>
    P* weekdays(int pageNumber) {
        // The result is null when the page is of another type than P. The expectation here only
        // records that, so callers assert on the pointer before they use it.
        open("1.2", pageNumber);
        auto* p = page<P>();
        EXPECT_NE(p, nullptr);
        return p;
    }
    int filledMarkers() const {
        int n = 0;
        // A visible marker adds 1 and a hidden one 0.
        for (const Marker& m : shell->screen().markers) n += m.filled->isVisible();
        return n;
    }
    bool blinking() const {
        // Both conditions are needed: a label standing still on a late frame does not blink, nor
        // does one playing its earlier frames.
        return shell->screen().btn_tips->isPlaying() &&
               shell->screen().btn_tips->currentFrame() >= int(HintLabel::Blink);
    }
    void pressHint() { tap(*shell->screen().btn_tips_bg); }
};

// ---- the lesson, reached from the menu's chapter 1 button, played to the next part ----

class Plays1 : public Course1, public ::testing::WithParamInterface<const char*> {};

TEST_P(Plays1, FromItsFirstPageToTheNextPart) {
    tap(*menu()->btn[0]);  // the road starts at the menu's chapter 1 button
    clock.run(0.5);
    ASSERT_EQ(at(), u("1.2"));
    ASSERT_NE(lesson(), nullptr);
    ASSERT_EQ(lesson()->name(), QString::fromLatin1(GetParam()));
    ASSERT_EQ(lesson()->pageCount(), 5);
    // A fatal failure inside a helper ends only the helper. The wrapper ends this test as well, so
    // the steps below never run on an unsolved page.
    ASSERT_NO_FATAL_FAILURE(solveEveryPage());
    // Drops the sounds of the pages just solved, so that next.mp3 below can only come from the tap
    // on the bar.
    heard();
    tap(*shell->screen().mc_gonext.bg);
    EXPECT_EQ(at(), u("2.1"));
    EXPECT_TRUE(heard().contains(QStringLiteral(":/sounds/next.mp3")));
}

INSTANTIATE_TEST_SUITE_P(Chapter1, Plays1, ::testing::Values("7_2_1"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// ---- page 1: the days heard ----

TEST_F(Course1, TheBoardPlaysTheWeekInOrderAndShowsTheBarAsTheLastDayStartsNeverForTheHeadSpeaker) {
    auto* board = weekdays<SoundBoardPage>(1);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->cards().size(), 7u);
    ASSERT_NE(board->headSpeaker(), nullptr);
    EXPECT_TRUE(shell->screen().notepad->isVisible());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    EXPECT_TRUE(audio.playing().isEmpty()) << "nothing plays by itself";
    // Each card says its day, Monday first; the next card cuts the day before off.
    for (int k = 0; k < 6; ++k) {
        tap(board->cards()[k]->bgplatta());
        ASSERT_EQ(audio.playing().size(), 1) << k;
        EXPECT_EQ(learner->says(audio.playing().front()), week()[k]);
        EXPECT_TRUE(lesson()->input());
        // The head speaker says Monday and cuts off the card just tapped. The bar must stay away
        // however often it is used.
        tap(board->headSpeaker()->bg());
        EXPECT_EQ(audio.playing(), QStringList{u("assets/speaker_tid_man/mandag.mp3")});
        EXPECT_FALSE(navi());
    }
    // Time alone does not bring the bar either; the seventh card is still unheard.
    clock.run(5);
    EXPECT_FALSE(navi());
    tap(board->cards()[6]->bgplatta());
    EXPECT_EQ(audio.playing(), QStringList{u("assets/speaker_tid_man/sondag.mp3")});
    EXPECT_TRUE(navi()) << "as Sunday starts";
    // Once shown, the bar survives a further tap on the head speaker.
    tap(board->headSpeaker()->bg());
    clock.run(5);
    EXPECT_TRUE(navi());
}

// ---- page 2: the day of a week ----

TEST_F(Course1, SixDaysButWednesdayAreAskedEachByItsPictureAndTheBarFollowsTheSixthRightDropFiveSecondsOn) {
    auto* game = weekdays<WordToPicturePage>(2);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    // Six points for seven days, since Wednesday is not asked.
    EXPECT_EQ(shell->pointMaximum(), 6);
    QStringList asked;
    for (int q = 0; q < 6; ++q) {
        const QString word = learner->listen(3);
        ASSERT_TRUE(week().contains(word)) << q;
        asked << word;
        EXPECT_EQ(Learner::picturesIn(game->panel()).size(), 1);
        EXPECT_EQ(Learner::shows(Learner::picturesIn(game->panel()).value(0)), word) << "pictured";
        QSet<QString> onCards;
        const Node* right = nullptr;
        for (const auto& c : game->cards()) {
            const QString w = Learner::textsIn(c->node()).join(QString());
            onCards << w;
            if (w == word) right = &c->node();
        }
        // The words are gathered in a set, so 3 also means that no two cards carry the same day.
        EXPECT_EQ(onCards.size(), 3);
        for (const QString& w : onCards) EXPECT_TRUE(week().contains(w)) << w.toStdString();
        ASSERT_NE(right, nullptr);
        learner->drag(*right, game->panel().stageBounds().center());
        EXPECT_EQ(game->target().look(), SlotLook::Right);
        // No time passes after the sixth drop. The 4.9 s and 0.2 s below are thus counted from
        // that drop and place the bar between 4.9 and 5.1 s after it.
        if (q < 5) clock.run(5);
    }
    EXPECT_EQ(QSet<QString>(asked.begin(), asked.end()).size(), 6) << "no day twice";
    EXPECT_FALSE(asked.contains(u("onsdag")));
    // A copy is sorted by position in the week and compared with the order asked. The missing
    // Wednesday does not matter, as only relative positions count.
    QStringList inOrder = asked;
    std::sort(inOrder.begin(), inOrder.end(),
              [](const QString& a, const QString& b) { return week().indexOf(a) < week().indexOf(b); });
    EXPECT_NE(asked, inOrder) << "not in the week's order";
    EXPECT_TRUE(shell->screen().pokal->isVisible()) << "at the sixth right drop";
    clock.run(4.9);
    EXPECT_FALSE(navi());
    clock.run(0.2);
    EXPECT_TRUE(navi());
}

// ---- page 3: the days in order ----

TEST_F(Course1, TheHintFadesTheDaysInTheirCellsAndTheRightWeekAwardsAllSevenPointsOneSecondAfterOk) {
    auto* builder = weekdays<PhraseBuilderPage>(3);
    ASSERT_NE(builder, nullptr);
    ASSERT_EQ(builder->cells().size(), 7u);
    ASSERT_TRUE(shell->screen().btn_tips->isVisible());
    pressHint();
    clock.run(1.0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(builder->hint(i).text(), week()[i]);
        EXPECT_DOUBLE_EQ(builder->hint(i).opacity(), 1) << i;
    }
    // Four seconds after the press the hints have gone again, before any tile is dragged.
    clock.run(3.0);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(builder->hint(i).opacity(), 0) << i;
    for (int i = 0; i < 7; ++i)
        for (const auto& t : builder->tiles())
            if (Learner::textsIn(t->node()).join(QString()) == week()[i])
                learner->drag(t->node(), builder->cells()[i]->root().stageBounds().center());
    heard();
    learner->tap(builder->okButton());
    // 0.95 s and then 0.1 s more enclose the one-second pause between OK and the award.
    clock.run(0.95);
    EXPECT_EQ(filledMarkers(), 0);
    EXPECT_FALSE(shell->screen().pokal->isVisible());
    EXPECT_FALSE(navi());
    EXPECT_FALSE(heard().contains(u("assets/correct_v2.mp3")));
    clock.run(0.1);
    EXPECT_TRUE(heard().contains(u("assets/correct_v2.mp3")));
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    EXPECT_TRUE(navi());
    // The points are counted 0.8 s after the cup and the bar appear, which gives the markers time
    // to fill.
    clock.run(0.8);
    EXPECT_EQ(filledMarkers(), 7);
}

// ---- page 4: the days spelt ----

TEST_F(Course1, TheHintShowsTheDayNowSpeltAndAWrongDayBlinksTheHintButton) {
    auto* tiles = weekdays<LetterTilesPage>(4);
    ASSERT_NE(tiles, nullptr);
    EXPECT_TRUE(heard().contains(u("assets/speaker_tid_man/mandag.mp3")));
    // Lays tile i in slot i, or in reverse tile n-1-i. The tiles are held in spelling order, as
    // the straight laying is accepted; reversed, the first word reads "gadnåm" and is wrong.
    const auto lay = [&](bool reversed) {
        const int n = int(tiles->tiles().size());
        for (int i = 0; i < n; ++i)
            learner->drag(tiles->tiles()[reversed ? n - 1 - i : i]->node(),
                          tiles->rowSlots()[i].slot->root().stageBounds().center());
        ASSERT_TRUE(tiles->okButton().isVisible());
        learner->tap(tiles->okButton().root());
    };
    pressHint();
    EXPECT_EQ(tiles->hintText(), u("måndag"));
    lay(true);
    EXPECT_TRUE(blinking());
    EXPECT_EQ(filledMarkers(), 0);
    // Lets the reaction to the wrong word pass before the tiles are dragged again.
    clock.run(2.1);
    lay(false);
    clock.run(4.0);
    EXPECT_TRUE(heard().contains(u("assets/speaker_tid_man/tisdag.mp3")));
    EXPECT_EQ(filledMarkers(), 1);
    pressHint();
    EXPECT_EQ(tiles->hintText(), u("tisdag"));
}

// ---- page 5: Sara's week read along ----

TEST_F(Course1, TheReadAlongShowsNoHintButtonAndTheBarOnlyAtItsLastFrameAndReplaysFromFrame20) {
    auto* clip = weekdays<KaraokePage>(5);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(shell->screen().btn_tips->isVisible()) << "shown by the page before";
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    const auto speech = audio.load(u("assets/speaker_tid_man/readalong/veckan.mp3"));
    ASSERT_TRUE(speech->playable());
    // At 24 frames a second, frames 20 to 1462 last about 60.1 s, and the speech has to fit into
    // that.
    EXPECT_LE(speech->seconds(), (1462 - 20) / 24.0) << "the speech ends within the clip";
    // Stops two frames short of the end to show that the bar is still hidden there. The half
    // second that follows is 12 frames, more than enough to finish.
    ASSERT_TRUE(learner->waitFor([&] { return clip->clip().currentFrame() >= 1460; }, 70));
    EXPECT_FALSE(navi());
    ASSERT_TRUE(learner->waitFor([&] { return navi(); }, 0.5));
    // This clip returns to its first frame when it ends and rests there.
    EXPECT_EQ(clip->clip().currentFrame(), 1);
    EXPECT_FALSE(clip->clip().isPlaying());
    tap(clip->replayPair().button());
    EXPECT_GE(clip->clip().currentFrame(), 20);
    EXPECT_LT(clip->clip().currentFrame(), 24);
    EXPECT_TRUE(navi());
}

}  // namespace
}  // namespace tid::test
