/*
 * Tests the lesson of part 5.1, the half hours, from the chapter button to part 6.1. Boards (pages
 * 1, 3 and 5) and tile pages (4 and 6) are checked through tables handed to the shared suites,
 * while the pick page (2) has two tests of its own here, built on kPicked and cardOf(). Those
 * tests listen for the recording being asked, turn it into a card index and tap that card or
 * another one, so they work for whatever order the questions come in. The remaining tests cover
 * locks that must not outlive their page, tiles left behind, and the point at which a drop is
 * judged.
 */
#include "tests/lessons/clock_course.h"

namespace tid::test {
namespace {

// Only gives the suite its own name; the helpers used in the tests come from ClockCourse.
class Course5 : public ClockCourse {};

// ---- the lesson, reached from the menu's chapter 5 button, played to the first part of chapter 6 ----

TEST_F(Course5, Plays7_5_7FromTheMenusChapterButtonToTheNextPart) {
    // The 6 is the number of pages, in step with the six rows of the notepad and hint table below.
    playsFromChapterButton(5, "5.1", "7_5_7", 6, "6.1");
}

// ---- what each page shows and plays ----

// Card k of the pick page and the recording it answers.
const std::vector<TimeRow> kPicked{
    {"", "", "5.30", "halv6.mp3"}, {"", "", "12.30", "halv1.mp3"}, {"", "", "6.30", "halv7.mp3"},
    {"", "", "3.30", "halv4.mp3"}, {"", "", "9.30", "halv10.mp3"}, {"", "", "10.30", "halv11.mp3"},
};

// Finds the card that answers a recording which was heard. kPicked holds bare file names, so each
// one goes through path() before it is compared: the path of "halv1.mp3" gives 1, the card with
// the dial 12.30.
int cardOf(const QString& recording) {
    for (std::size_t k = 0; k < kPicked.size(); ++k)
        if (path(kPicked[k].recording) == recording) return int(k);
    // No card belongs to this recording, for example when something other than a question was
    // heard. Callers must check for -1 before they use the result as an index.
    return -1;
}

TEST_F(Course5, Page2AsksEachOfTheSixTimesOnceAndCardsShowTheirDialsAlone) {
    open("5.1", 2);
    auto* pick = page<ListenAndPickPage>();
    ASSERT_NE(pick, nullptr);
    // The loops below index the cards by the rows of kPicked, so a different number of cards has
    // to stop the test here.
    ASSERT_EQ(pick->cards().size(), kPicked.size());
    for (std::size_t k = 0; k < kPicked.size(); ++k) {
        const Node& card = pick->cards()[k]->root();
        // Comparing with a list of one element checks two things at once: the card's own dial is
        // there, and no second dial lies over its area.
        EXPECT_EQ(dialsOver(card, card.stageBounds()), QStringList{QString::fromLatin1(kPicked[k].dial)});
        // Any text on a card could give its time away, and the learner is meant to find it by ear
        // and dial.
        EXPECT_TRUE(textsOver(card, card.stageBounds()).isEmpty()) << "card " << k + 1;
    }
    QStringList asked;
    // Answers the questions in the order in which they come. Each round notes the recording, looks
    // up its card and taps it.
    for (std::size_t q = 0; q < kPicked.size(); ++q) {
        asked << nextAsked();
        const int k = cardOf(asked.back());
        // Has to come before the card is used, since an unknown recording gives -1.
        ASSERT_GE(k, 0) << asked.back().toStdString();
        tap(pick->cards()[k]->root());
        EXPECT_EQ(pick->cards()[k]->look(), look::PickLook::Right);
        // Lets the pause after an answer run out, so that the next round hears the next question
        // and not this one.
        clock.run(3.1);
    }
    EXPECT_TRUE(navi());
    // Six recordings were noted, each of them known to kPicked. If six are left without
    // duplicates, every card was asked for exactly once; a time asked twice would leave five or
    // fewer.
    asked.removeDuplicates();
    EXPECT_EQ(asked.size(), 6);
}

// Takes one question through two wrong answers. The first shows the right card and asks again, the
// second ends the page's input for good, and a right tap after that must change nothing.
TEST_F(Course5, Page2RepeatsTheTimeAfterAFirstWrongAndLocksAfterASecond) {
    open("5.1", 2);
    auto* pick = page<ListenAndPickPage>();
    const QString first = nextAsked();
    const int right = cardOf(first);
    ASSERT_GE(right, 0);
    // The card after the right one, counted round, is a wrong card for every value of `right`: 2
    // gives 3, and 5 gives 0.
    tap(pick->cards()[(right + 1) % 6]->root());
    EXPECT_TRUE(lit(lamp(1)));
    EXPECT_FALSE(lit(lamp(2)));
    // The right card is shown although it wasn't tapped. The last check of this test has to allow
    // for that.
    EXPECT_EQ(pick->cards()[right]->look(), look::PickLook::Right);
    clock.run(3.1);
    EXPECT_EQ(nextAsked(), first);  // the same time again, every card neutral
    for (const auto& card : pick->cards()) EXPECT_EQ(card->look(), look::PickLook::Neutral);
    // The same wrong card again: the second lamp counts wrong answers, not different wrong cards.
    tap(pick->cards()[(right + 1) % 6]->root());
    EXPECT_TRUE(lit(lamp(2)));
    EXPECT_TRUE(pulse3());
    // As long as the wait after the first wrong answer, after which the time was repeated. Silence
    // about it now shows that the page has locked and isn't merely slow.
    clock.run(3.1);
    EXPECT_FALSE(heard().contains(first));  // nothing more is asked
    tap(pick->cards()[right]->root());
    EXPECT_EQ(pick->cards()[right]->look(), look::PickLook::Right);  // still shown right from the wrong
    // The card's look can't tell whether the tap was taken, because it was already Right. The
    // count of solved questions can, and it must still be 0.
    EXPECT_EQ(pick->solved(), 0);
}

// Page 1 six half hours, named by the coming hour; page 3 the day's half hours and page 5 the evening's
// and night's, counted on past midnight, in 24-hour words.
INSTANTIATE_TEST_SUITE_P(
    Chapter5, ClockBoards,
    ::testing::Values(BoardCase{"5.1",
                                1,
                                {
                                    {"halv ett", "", "12.30", "halv1.mp3"},
                                    {"halv fyra", "", "3.30", "halv4.mp3"},
                                    {"halv sex", "", "5.30", "halv6.mp3"},
                                    {"halv sju", "", "6.30", "halv7.mp3"},
                                    {"halv tio", "", "9.30", "halv10.mp3"},
                                    {"halv elva", "", "10.30", "halv11.mp3"},
                                }},
                      BoardCase{"5.1",
                                3,
                                {
                                    {"halv sju på morgonen", "06:30", "06:30", "halv70630.mp3"},
                                    {"halv åtta på morgonen", "07:30", "07:30", "halv80730.mp3"},
                                    {"halv nio på morgonen", "08:30", "08:30", "halv90830.mp3"},
                                    {"halv tio på förmiddagen", "09:30", "09:30", "halv100930.mp3"},
                                    {"halv elva på förmiddagen", "10:30", "10:30", "halv111030.mp3"},
                                    {"halv tolv på förmiddagen", "11:30", "11:30", "halv121130.mp3"},
                                    {"halv ett på eftermiddagen", "12:30", "12:30", "halv131230.mp3"},
                                    {"halv två på eftermiddagen", "13:30", "13:30", "halv141330.mp3"},
                                    {"halv tre på eftermiddagen", "14:30", "14:30", "halv151430.mp3"},
                                    {"halv fyra på eftermiddagen", "15:30", "15:30", "halv161530.mp3"},
                                    {"halv fem på eftermiddagen", "16:30", "16:30", "halv171630.mp3"},
                                    {"halv sex på eftermiddagen", "17:30", "17:30", "halv181730.mp3"},
                                }},
                      BoardCase{"5.1",
                                5,
                                {
                                    {"halv sju på kvällen", "18:30", "18:30", "halv191830.mp3"},
                                    {"halv åtta på kvällen", "19:30", "19:30", "halv201930.mp3"},
                                    {"halv nio på kvällen", "20:30", "20:30", "halv212030.mp3"},
                                    {"halv tio på kvällen", "21:30", "21:30", "halv222130.mp3"},
                                    {"halv elva på natten", "22:30", "22:30", "halv232230.mp3"},
                                    {"halv tolv på natten", "23:30", "23:30", "halv242330.mp3"},
                                    {"halv ett på natten", "00:30", "00:30", "halv10030.mp3"},
                                    {"halv två på natten", "01:30", "01:30", "halv20130.mp3"},
                                    {"halv tre på natten", "02:30", "02:30", "halv30230.mp3"},
                                    {"halv fyra på natten", "03:30", "03:30", "halv40330.mp3"},
                                    {"halv fem på natten", "04:30", "04:30", "halv50430.mp3"},
                                    {"halv sex på natten", "05:30", "05:30", "halv60530.mp3"},
                                }}),
    caseName<BoardCase>);

// Pages 4 and 6 ask for the half hours of the day, and of the evening and night, in words.
INSTANTIATE_TEST_SUITE_P(Chapter5, ClockTiles,
                         ::testing::Values(TilesCase{"5.1",
                                                     4,
                                                     {
                                                         {"halv nio på morgonen", "08:30"},
                                                         {"halv fem på eftermiddagen", "16:30"},
                                                         {"halv åtta på morgonen", "07:30"},
                                                         {"halv tio på förmiddagen", "09:30"},
                                                         {"halv elva på förmiddagen", "10:30"},
                                                         {"halv ett på eftermiddagen", "12:30"},
                                                         {"halv tolv på förmiddagen", "11:30"},
                                                         {"halv två på eftermiddagen", "13:30"},
                                                         {"halv sju på morgonen", "06:30"},
                                                         {"halv tre på eftermiddagen", "14:30"},
                                                         {"halv fyra på eftermiddagen", "15:30"},
                                                         {"halv sex på eftermiddagen", "17:30"},
                                                     }},
                                           TilesCase{"5.1",
                                                     6,
                                                     {
                                                         {"halv nio på kvällen", "20:30"},
                                                         {"halv fem på natten", "04:30"},
                                                         {"halv åtta på kvällen", "19:30"},
                                                         {"halv tio på kvällen", "21:30"},
                                                         {"halv elva på natten", "22:30"},
                                                         {"halv ett på natten", "00:30"},
                                                         {"halv tolv på natten", "23:30"},
                                                         {"halv två på natten", "01:30"},
                                                         {"halv sju på kvällen", "18:30"},
                                                         {"halv tre på natten", "02:30"},
                                                         {"halv fyra på natten", "03:30"},
                                                         {"halv sex på natten", "05:30"},
                                                     }}),
                         caseName<TilesCase>);

// ---- the lesson's own rules ----

TEST_F(Course5, TheHintButtonShowsOnlyOnTheDragPagesAndTheNotepadOnlyOnTheBoards) {
    // One row for each page, in page order: the notepad on boards 1, 3 and 5, the hint button on
    // tile pages 4 and 6, and neither on the pick page.
    expectShellOnEveryPage("5.1", {{.notepad = true, .hint = false},
                                   {.notepad = false, .hint = false},
                                   {.notepad = true, .hint = false},
                                   {.notepad = false, .hint = true},
                                   {.notepad = true, .hint = false},
                                   {.notepad = false, .hint = true}});
}

// Part 4.1 leads straight on to 5.1, so it is the part that Back has to reach from here.
TEST_F(Course5, BackOnEveryPageOpensThePartOfChapter4) { expectBackFromEveryPageTo("5.1", "4.1"); }

TEST_F(Course5, TheBoardsEndAsTheirLastCardStartsAndThePromptNeverCounts) {
    for (int p : {1, 3, 5}) {
        SCOPED_TRACE(p);
        open("5.1", p);
        expectBoardEndsAsItsLastCardStarts();
    }
}

// Three ways in which a page can be left with input off: in the middle of a phrase on a board,
// after the pick page has been solved, and in mid-phrase on a board that is followed by tiles.
// Each time the page after it must still react.
TEST_F(Course5, APageAfterOneLeftLockedTakesInput) {
    // Page 1 left while a time plays: the pick page answers.
    open("5.1");
    leaveBoardMidPhrase();
    // Does two jobs: it shows that page 2 takes answers after the hasty exit from page 1, and it
    // brings page 2 to its locked end, which the next step needs.
    ASSERT_TRUE(learner->solvePage());
    // Page 2 ends locked: page 3 answers once its prompt has ended.
    ASSERT_FALSE(lesson()->input());
    // Goes on while input is off, so page 3 has to switch it on again by itself.
    shell->goForward();
    clock.run(0.5);
    ASSERT_TRUE(learner->solvePage());
    // Pages 3 and 5 left while a time plays: the drag page after each takes grabs at once.
    for (int p : {3, 5}) {
        SCOPED_TRACE(p);
        open("5.1", p);
        leaveBoardMidPhrase();
        auto* drag = page<DragToBoxesPage>();
        ASSERT_NE(drag, nullptr);
        // No wait comes before this drop, because a drag page has to take a grab as soon as it
        // opens.
        drop(drag->labels()[0], drag->boxes()[0]);
        EXPECT_EQ(drag->placedOn(*drag->labels()[0]), 0);
    }
}

// Page 5 is a board, so here a tile left behind would lie over cards, not among other tiles. Page
// 6 is the last page and needs no such check.
TEST_F(Course5, Page5ShowsNoneOfPage4sTiles) { expectNoTileLeftOnThePageAfter("5.1", 4, 12); }

// Both drag pages judge a tile where it lands at its normal size.
TEST_F(Course5, BothDragPagesJudgeATileAtItsNormalSize) {
    // False for both pages, unlike chapter 4, where pages 4 and 5 take a tile at its grab size.
    for (int p : {4, 6}) expectDropJudgedAt("5.1", p, false);
}

// A drop on a tile page gives no verdict yet. The box looks filled but shows no tick, and the way
// on stays shut until the whole page has been solved.
TEST_F(Course5, ADialDroppedOnItsBoxShowsOnlyThatItLiesThereUntilOk) {
    open("5.1", 4);
    auto* p = page<DragToBoxesPage>();
    ASSERT_NE(p, nullptr);
    const auto& tile = p->labels()[0];
    // Aims at the middle of the box, so the size at which the tile is judged plays no part in this
    // test.
    learner->drag(tile->node(), p->boxes()[0].place->stageBounds().center());
    EXPECT_EQ(p->placedOn(*tile), 0);
    EXPECT_EQ(p->boxes()[0].look(), SlotLook::Filled);
    EXPECT_FALSE(p->boxes()[0].ik_correct->isVisible());
    EXPECT_FALSE(navi());
    // Places the tiles and has them judged. The OK button must be gone afterwards, so the page
    // can't be judged a second time.
    EXPECT_TRUE(learner->solvePage());
    EXPECT_FALSE(p->okButton().isVisible());
    clock.run(3);  // the markers fill one after another
    int shown = 0, filled = 0;
    for (const Marker& m : shell->screen().markers) {
        // Only markers that are visible count, since the shell may hold more than this page uses.
        // A filled one has to be visible as well, so 12 and 12 mean one marker for each tile with
        // none left empty; a single empty one would give 12 and 11.
        shown += m.root->isVisible();
        filled += m.root->isVisible() && m.filled->isVisible();
    }
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(filled, 12);
}

}  // namespace
}  // namespace tid::test
