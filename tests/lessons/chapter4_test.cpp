#include "tests/lessons/clock_course.h"

namespace tid::test {
namespace {

class Course4 : public ClockCourse {};

// ---- the lesson, reached from the menu's chapter 4 button, played to the first part of chapter 5 ----

TEST_F(Course4, Plays7_5_1FromTheMenusChapterButtonToTheNextPart) {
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

TEST_F(Course4, Page1IsTheTwelveHoursOfTheClock) {
    open("4.1");
    EXPECT_EQ(heard().value(0), path("vadarklockan.mp3"));
    expectBoard(kTwelveHours);
}

TEST_F(Course4, Page2AsksEachHourOnceAndIconKShowsTheHourOfRecordingK) {
    open("4.1", 2);
    auto* quiz = page<SoundQuizPage>();
    ASSERT_NE(quiz, nullptr);
    ASSERT_EQ(quiz->icons().size(), 12u);
    for (std::size_t k = 0; k < 12; ++k) {
        const QuizIcon& icon = quiz->icons()[k];
        EXPECT_EQ(dialsOver(*icon.root, icon.root->stageBounds()),
                  QStringList{QString::fromLatin1(kTwelveHours[k].dial)});
        EXPECT_TRUE(textsOver(*icon.root, icon.root->stageBounds()).isEmpty()) << "icon " << k + 1;
    }
    QStringList asked;
    for (int q = 0; q < 12; ++q) {
        const QString heardNow = nextAsked();
        asked << heardNow;
        std::size_t k = 0;
        while (k < 12 && path(kTwelveHours[k].recording) != heardNow) ++k;
        ASSERT_LT(k, 12u) << heardNow.toStdString();
        tap(*quiz->icons()[k].ik_ram);
        EXPECT_TRUE(quiz->icons()[k].ik_correct->isVisible());
        clock.run(2.1);
    }
    EXPECT_TRUE(navi());
    asked.sort();
    QStringList all;
    for (const TimeRow& row : kTwelveHours) all << path(row.recording);
    all.sort();
    EXPECT_EQ(asked, all);
}

TEST_F(Course4, Page3IsTheDayHoursOnTheTwentyFourHourClock) {
    open("4.1", 3);
    expectBoard({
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
    });
}

TEST_F(Course4, Page4AsksForTheDayHoursInWordsWithTheirDigitsAsTheHint) {
    open("4.1", 4);
    expectTiles({
        {"klockan åtta på morgonen", "08:00", "08:00", ""},
        {"klockan fyra på eftermiddagen", "16:00", "16:00", ""},
        {"klockan sju på morgonen", "07:00", "07:00", ""},
        {"klockan nio på förmiddagen", "09:00", "09:00", ""},
        {"klockan tio på förmiddagen", "10:00", "10:00", ""},
        {"klockan tolv mitt på dagen", "12:00", "12:00", ""},
        {"klockan elva på förmiddagen", "11:00", "11:00", ""},
        {"klockan ett på eftermiddagen", "13:00", "13:00", ""},
        {"klockan sex på morgonen", "06:00", "06:00", ""},
        {"klockan två på eftermiddagen", "14:00", "14:00", ""},
        {"klockan tre på eftermiddagen", "15:00", "15:00", ""},
        {"klockan fem på eftermiddagen", "17:00", "17:00", ""},
    });
}

const std::vector<TimeRow> kNightBoxes{
    {"klockan åtta på kvällen", "20:00", "20:00", ""}, {"klockan fyra på natten", "04:00", "04:00", ""},
    {"klockan sju på kvällen", "19:00", "19:00", ""},  {"klockan nio på kvällen", "21:00", "21:00", ""},
    {"klockan tio på natten", "22:00", "22:00", ""},   {"klockan tolv på natten", "00:00", "00:00", ""},
    {"klockan elva på natten", "23:00", "23:00", ""},  {"klockan ett på natten", "01:00", "01:00", ""},
    {"klockan sex på kvällen", "18:00", "18:00", ""},  {"klockan två på natten", "02:00", "02:00", ""},
    {"klockan tre på natten", "03:00", "03:00", ""},   {"klockan fem på natten", "05:00", "05:00", ""},
};

TEST_F(Course4, Pages5And6AskForTheEveningAndNightHours) {
    for (int p : {5, 6}) {
        SCOPED_TRACE(p);
        open("4.1", p);
        expectTiles(kNightBoxes);
    }
}

// ---- the lesson's own rules ----

TEST_F(Course4, TheNotepadShowsOnTheBoardsAndGoesFromPage2AndFromPage4On) {
    expectShellOnEveryPage("4.1", {{.notepad = true, .hint = false},
                                   {.notepad = false, .hint = false},
                                   {.notepad = true, .hint = false},
                                   {.notepad = false, .hint = true},
                                   {.notepad = false, .hint = true},
                                   {.notepad = false, .hint = true}});
}

TEST_F(Course4, BackOnEveryPageOpensTheLastPartOfChapter3) { expectBackFromEveryPageTo("4.1", "3.4"); }

TEST_F(Course4, TheBoardsEndAsTheirLastCardStartsAndThePromptNeverCounts) {
    for (int p : {1, 3}) {
        SCOPED_TRACE(p);
        open("4.1", p);
        expectBoardEndsAsItsLastCardStarts();
    }
}

TEST_F(Course4, NextWhileAnHourPlaysLeavesTheQuizTakingAnswers) {
    open("4.1");
    leaveBoardMidPhrase();
    ASSERT_NE(page<SoundQuizPage>(), nullptr);
    EXPECT_TRUE(lesson()->input());
    EXPECT_TRUE(learner->solvePage());
}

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
    const QString asked = path(kTwelveHours[std::size_t(&right - quiz->icons().data())].recording);
    tap(*wrong.ik_ram);
    EXPECT_TRUE(lit(lamp(1)));
    EXPECT_FALSE(lit(lamp(2)));
    EXPECT_TRUE(right.ik_correct->isVisible());
    EXPECT_TRUE(wrong.ik_error->isVisible());
    EXPECT_FALSE(pulse3());
    clock.run(2.1);
    EXPECT_EQ(nextAsked(), asked);
    EXPECT_FALSE(right.ik_correct->isVisible());
    tap(*wrong.ik_ram);
    EXPECT_TRUE(lit(lamp(2)));
    EXPECT_TRUE(pulse3());
}

TEST_F(Course4, Page6DealsTheTilesOfPage5ToNewPlaces) {
    open("4.1", 5);
    const auto homes = [&] {
        std::vector<QPointF> out;
        for (const auto& tile : page<DragToBoxesPage>()->labels()) out.push_back(tile->home());
        return out;
    };
    const std::vector<QPointF> page5 = homes();
    shell->goForward();
    clock.run(0.5);
    ASSERT_NE(page<DragToBoxesPage>(), nullptr);
    const std::vector<QPointF> page6 = homes();
    int moved = 0;
    for (std::size_t k = 0; k < page5.size(); ++k) moved += page5[k] != page6[k];
    EXPECT_GE(moved, 6);
}

TEST_F(Course4, NoTileOfADragPageIsLeftOnTheNext) {
    for (int p : {4, 5}) expectNoTileLeftOnThePageAfter("4.1", p, 12);
}

// A tile released where only its grab size would touch a box: pages 4 and 5 take it there, page 6 sends it
// home.
TEST_F(Course4, OnlyPage6JudgesATileAtItsNormalSize) {
    const std::pair<int, bool> pages[] = {{4, true}, {5, true}, {6, false}};
    for (const auto& [p, grabSize] : pages) expectDropJudgedAt("4.1", p, grabSize);
}

}  // namespace
}  // namespace tid::test
