/*
 * Tests the lesson of part 4.1, whole hours on the 12-hour and 24-hour clock, by working it with
 * pointer, shell and clock as a learner would. Tables of phrases, dials and recordings feed the
 * parameterized suites ClockBoards, ClockQuizzes and ClockTiles, which between them take pages 1
 * to 6. The Course4 tests add what a table can't express: leaving a page in mid-phrase, wrong
 * answers, and tiles that move or stay behind between pages. They open a page, fetch it as its
 * expected type, act on it, let the clock run where a pause or page change has to pass, and then
 * look.
 */
#include "tests/lessons/clock_course.h"

namespace tid::test {
namespace {

// Adds nothing to ClockCourse; GoogleTest names a suite after its fixture class, so a class of its
// own keeps these tests apart from those of the other chapters.
class Course4 : public ClockCourse {};

// ---- the lesson, reached from the menu's chapter 4 button, played to the first part of chapter 5 ----

TEST_F(Course4, Plays7_5_1FromTheMenusChapterButtonToTheNextPart) {
    // The 6 agrees with the six rows of the notepad and hint table further down, one for each
    // page; a page added to the lesson changes both.
    playsFromChapterButton(4, "4.1", "7_5_1", 6, "5.1");
}

// ---- what each page shows and plays ----

const std::vector<TimeRow> kTwelveHours{
    {"klockan tolv", "", "12.00", "12.mp3"}, {"klockan ett", "", "1.00", "1.mp3"},
    {"klockan två", "", "2.00", "2.mp3"},    {"klockan tre", "", "3.00", "3.mp3"},
    {"klockan fyra", "", "4.00", "4.mp3"},   {"klockan fem", "", "5.00", "5.mp3"},
    {"klockan sex", "", "6.00", "6.mp3"},    {"klockan sju", "", "7.00", "7.mp3"},
    {"klockan åtta", "", "8.00", "8.mp3"},   {"klockan nio", "", "9.00", "9.mp3"},
    {"klockan tio", "", "10.00", "10.mp3"},  {"klockan elva", "", "11.00", "11.mp3"},
};

// Turns the rows of page 1's board into the icon list of page 2's quiz, so the two pages can't
// drift apart. The order of the rows is kept and carries meaning: icon 0 gets "12.mp3" with
// "12.00", icon 1 gets "1.mp3" with "1.00", and the lamp test below finds an icon's recording by
// the same index. The pairs hold plain pointers, which stay good because the texts are string
// literals.
std::vector<std::pair<const char*, const char*>> twelveHourIcons() {
    std::vector<std::pair<const char*, const char*>> icons;
    for (const TimeRow& row : kTwelveHours) icons.emplace_back(row.recording, row.dial);
    return icons;
}

// Page 1 the twelve hours of the clock, page 3 the day hours on the 24-hour clock.
INSTANTIATE_TEST_SUITE_P(
    Chapter4, ClockBoards,
    ::testing::Values(BoardCase{"4.1", 1, kTwelveHours},
                      BoardCase{"4.1",
                                3,
                                {
                                    {"klockan sex på morgonen", "06:00", "06:00", "6_600.mp3"},
                                    {"klockan sju på morgonen", "07:00", "07:00", "7_700.mp3"},
                                    {"klockan åtta på morgonen", "08:00", "08:00", "8_800.mp3"},
                                    {"klockan nio på förmiddagen", "09:00", "09:00", "9_900.mp3"},
                                    {"klockan tio på förmiddagen", "10:00", "10:00", "10_1000.mp3"},
                                    {"klockan elva på förmiddagen", "11:00", "11:00", "11_1100.mp3"},
                                    {"klockan tolv mitt på dagen", "12:00", "12:00", "12_1200.mp3"},
                                    {"klockan ett på eftermiddagen", "13:00", "13:00", "13_1300.mp3"},
                                    {"klockan två på eftermiddagen", "14:00", "14:00", "14_1400.mp3"},
                                    {"klockan tre på eftermiddagen", "15:00", "15:00", "15_1500.mp3"},
                                    {"klockan fyra på eftermiddagen", "16:00", "16:00", "16_1600.mp3"},
                                    {"klockan fem på eftermiddagen", "17:00", "17:00", "17_1700.mp3"},
                                }}),
    caseName<BoardCase>);

// Page 2 asks each hour once; icon k shows the hour of recording k.
INSTANTIATE_TEST_SUITE_P(Chapter4, ClockQuizzes, ::testing::Values(QuizCase{"4.1", 2, twelveHourIcons()}),
                         caseName<QuizCase>);

// Page 4 asks for the day hours in words, with their digits as the hint; pages 5 and 6 for the evening and
// night hours.
const std::vector<std::pair<const char*, const char*>> kNightBoxes{
    {"klockan åtta på kvällen", "20:00"}, {"klockan fyra på natten", "04:00"},
    {"klockan sju på kvällen", "19:00"},  {"klockan nio på kvällen", "21:00"},
    {"klockan tio på natten", "22:00"},   {"klockan tolv på natten", "00:00"},
    {"klockan elva på natten", "23:00"},  {"klockan ett på natten", "01:00"},
    {"klockan sex på kvällen", "18:00"},  {"klockan två på natten", "02:00"},
    {"klockan tre på natten", "03:00"},   {"klockan fem på natten", "05:00"},
};

// Page 4 uses the hours of page 3's board, 06:00 to 17:00, in a different order. Pages 5 and 6
// share one table for 18:00 to 05:00, so they differ only in where the tiles lie and how a drop is
// judged, and both of those have tests below.
INSTANTIATE_TEST_SUITE_P(Chapter4, ClockTiles,
                         ::testing::Values(TilesCase{"4.1",
                                                     4,
                                                     {
                                                         {"klockan åtta på morgonen", "08:00"},
                                                         {"klockan fyra på eftermiddagen", "16:00"},
                                                         {"klockan sju på morgonen", "07:00"},
                                                         {"klockan nio på förmiddagen", "09:00"},
                                                         {"klockan tio på förmiddagen", "10:00"},
                                                         {"klockan tolv mitt på dagen", "12:00"},
                                                         {"klockan elva på förmiddagen", "11:00"},
                                                         {"klockan ett på eftermiddagen", "13:00"},
                                                         {"klockan sex på morgonen", "06:00"},
                                                         {"klockan två på eftermiddagen", "14:00"},
                                                         {"klockan tre på eftermiddagen", "15:00"},
                                                         {"klockan fem på eftermiddagen", "17:00"},
                                                     }},
                                           TilesCase{"4.1", 5, kNightBoxes},
                                           TilesCase{"4.1", 6, kNightBoxes}),
                         caseName<TilesCase>);

// ---- the lesson's own rules ----

TEST_F(Course4, TheNotepadShowsOnTheBoardsAndGoesFromPage2AndFromPage4On) {
    // One row for each page, in page order. The boards (1 and 3) have the notepad, the tile pages
    // (4 to 6) have the hint button, and the quiz on page 2 has neither.
    expectShellOnEveryPage("4.1", {{.notepad = true, .hint = false},
                                   {.notepad = false, .hint = false},
                                   {.notepad = true, .hint = false},
                                   {.notepad = false, .hint = true},
                                   {.notepad = false, .hint = true},
                                   {.notepad = false, .hint = true}});
}

TEST_F(Course4, BackOnEveryPageOpensTheLastPartOfChapter3) { expectBackFromEveryPageTo("4.1", "3.4"); }

// Runs for the two board pages, 1 and 3. SCOPED_TRACE puts the page number into a failure message,
// which would otherwise name the same line for both.
TEST_F(Course4, TheBoardsEndAsTheirLastCardStartsAndThePromptNeverCounts) {
    for (int p : {1, 3}) {
        SCOPED_TRACE(p);
        open("4.1", p);
        expectBoardEndsAsItsLastCardStarts();
    }
}

// Input is off while a phrase plays, so a board left at that moment could hand its lock on to the
// next page. The input flag is checked first, and solving the page then shows that taps really get
// through.
TEST_F(Course4, NextWhileAnHourPlaysLeavesTheQuizTakingAnswers) {
    open("4.1");
    leaveBoardMidPhrase();
    ASSERT_NE(page<SoundQuizPage>(), nullptr);
    EXPECT_TRUE(lesson()->input());
    EXPECT_TRUE(learner->solvePage());
}

// The same risk as in the test above, for page 3 and the tiles after it. placedOn() gives the
// index of the box a tile lies on, so 0 means that the grab worked and the tile stayed on the
// first box.
TEST_F(Course4, NextWhileAnHourOfTheDayPlaysLeavesTheTilesTakingGrabs) {
    open("4.1", 3);
    leaveBoardMidPhrase();
    auto* drag = page<DragToBoxesPage>();
    ASSERT_NE(drag, nullptr);
    drop(drag->labels()[0], drag->boxes()[0]);
    EXPECT_EQ(drag->placedOn(*drag->labels()[0]), 0);
}

TEST_F(Course4, HoveringADialOfTheQuizLightsNothing) {
    open("4.1", 2);
    auto* quiz = page<SoundQuizPage>();
    ASSERT_NE(quiz, nullptr);
    for (const QuizIcon& icon : quiz->icons()) {
        stage.pointerMove(icon.ik_ram->stageBounds().center());
        // The step of 1/24 s gives a highlight a chance to begin before its opacity is read.
        clock.advance(1.0 / 24);
        EXPECT_EQ(icon.ik_over->opacity(), 0) << icon.root->name().toStdString();
    }
}

// The first wrong answer lights lamp 1 and shows the right dial's tick beside the tapped dial's cross, and
// asks the same hour again; every later one lights lamp 2 and starts the indicator's "pulse3".
TEST_F(Course4, TheQuizLightsALampAtTheFirstWrongAndStartsTheIndicatorAtTheSecond) {
    open("4.1", 2);
    auto* quiz = page<SoundQuizPage>();
    ASSERT_NE(quiz, nullptr);
    const QuizIcon& right = answerIn(*quiz);
    const QuizIcon& wrong = anotherThan(*quiz, right);
    // The subtraction gives the icon's index, and that index picks the table row: the fourth icon
    // gives 3, hence "3.mp3". It works only because `right` refers to the element inside the
    // quiz's own list; with a copy the difference would mean nothing.
    const QString asked = path(kTwelveHours[std::size_t(&right - quiz->icons().data())].recording);
    tap(*wrong.ik_ram);
    EXPECT_TRUE(lit(lamp(1)));
    EXPECT_FALSE(lit(lamp(2)));
    EXPECT_TRUE(right.ik_correct->isVisible());
    EXPECT_TRUE(wrong.ik_error->isVisible());
    EXPECT_FALSE(pulse3());
    // Long enough to outlast the pause after a wrong answer, which the matching chapter 6 test
    // places between 1.9 and 2.05 s. The same hour must then be asked again with the tick gone.
    clock.run(2.1);
    EXPECT_EQ(nextAsked(), asked);
    EXPECT_FALSE(right.ik_correct->isVisible());
    tap(*wrong.ik_ram);
    EXPECT_TRUE(lit(lamp(2)));
    EXPECT_TRUE(pulse3());
}

TEST_F(Course4, Page6DealsTheTilesOfPage5ToNewPlaces) {
    open("4.1", 5);
    // Fetches the current page anew at each call, so one lambda serves both pages. The positions
    // are copied out, and page 5's list stays usable after the page has changed.
    const auto homes = [&] {
        std::vector<QPointF> out;
        for (const auto& tile : page<DragToBoxesPage>()->labels()) out.push_back(tile->home());
        return out;
    };
    const std::vector<QPointF> page5 = homes();
    shell->goForward();
    clock.run(0.5);
    // homes() dereferences the page, so the test has to stop here if page 6 didn't open as a drag
    // page.
    ASSERT_NE(page<DragToBoxesPage>(), nullptr);
    const std::vector<QPointF> page6 = homes();
    int moved = 0;
    // Each comparison adds 0 or 1. QPointF compares with a small tolerance, so rounding alone
    // doesn't count as a move.
    for (std::size_t k = 0; k < page5.size(); ++k) moved += page5[k] != page6[k];
    // Half of the twelve tiles is enough, because a new deal may put some of them back where they
    // lay on page 5.
    EXPECT_GE(moved, 6);
}

TEST_F(Course4, NoTileOfADragPageIsLeftOnTheNext) {
    // Page 6 isn't in the list because it is the lesson's last page and has no following page to
    // leave a tile on.
    for (int p : {4, 5}) expectNoTileLeftOnThePageAfter("4.1", p, 12);
}

// A tile released where only its grab size would touch a box: pages 4 and 5 take it there, page 6 sends it
// home.
TEST_F(Course4, OnlyPage6JudgesATileAtItsNormalSize) {
    // Each pair holds a page and whether a tile is judged at its grab size there: true expects the
    // box to take it, false expects it to go home.
    const std::pair<int, bool> pages[] = {{4, true}, {5, true}, {6, false}};
    for (const auto& [p, grabSize] : pages) expectDropJudgedAt("4.1", p, grabSize);
}

}  // namespace
}  // namespace tid::test
