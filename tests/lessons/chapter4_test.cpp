#include "tests/lessons/clock_course.h"

namespace tid::test {
namespace {

class Course4 : public ClockCourse {};

// ---- the lesson, reached from the menu's chapter 4 button, played to the first part of chapter 5 ----

TEST_F(Course4, Plays7_5_1FromTheMenusChapterButtonToTheNextPart) {
    tap(*menu()->btn[3]);
    clock.run(0.5);
    ASSERT_EQ(at(), QStringLiteral("4.1"));
    ASSERT_NE(lesson(), nullptr);
    ASSERT_EQ(lesson()->name(), QStringLiteral("7_5_1"));
    ASSERT_EQ(lesson()->pageCount(), 6);
    ASSERT_NO_FATAL_FAILURE(solveEveryPage());
    tap(*shell->screen().mc_gonext.bg);
    EXPECT_EQ(at(), QStringLiteral("5.1"));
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
        QString heardNow;
        learner->waitFor(
            [&] {
                for (const QString& s : heard())
                    if (s.startsWith(path(""))) heardNow = s;
                return !heardNow.isEmpty();
            },
            3);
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
        {"klockan sex", "06:00", "06:00", "6_600.mp3"},
        {"klockan sju", "07:00", "07:00", "7_700.mp3"},
        {"klockan åtta", "08:00", "08:00", "8_800.mp3"},
        {"klockan nio", "09:00", "09:00", "9_900.mp3"},
        {"klockan tio", "10:00", "10:00", "10_1000.mp3"},
        {"klockan elva", "11:00", "11:00", "11_1100.mp3"},
        {"klockan tolv", "12:00", "12:00", "12_1200.mp3"},
        {"klockan tretton", "13:00", "13:00", "13_1300.mp3"},
        {"klockan fjorton", "14:00", "14:00", "14_1400.mp3"},
        {"klockan femton", "15:00", "15:00", "15_1500.mp3"},
        {"klockan sexton", "16:00", "16:00", "16_1600.mp3"},
        {"klockan sjutton", "17:00", "17:00", "17_1700.mp3"},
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
        {"klockan tolv på eftermiddagen", "12:00", "12:00", ""},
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
    open("4.1");
    const Node& notepad = *shell->screen().notepad;
    const Node& hint = *shell->screen().btn_tips;
    const bool shown[] = {true, false, true, false, false, false};
    const bool hinted[] = {false, false, false, true, true, true};
    for (int p = 1; p <= 6; ++p) {
        EXPECT_EQ(notepad.isVisible(), shown[p - 1]) << "page " << p;
        EXPECT_EQ(hint.isVisible(), hinted[p - 1]) << "page " << p;
        if (p < 6) {
            shell->goForward();
            clock.run(0.5);
        }
    }
}

TEST_F(Course4, NextWhileAnHourPlaysLeavesTheQuizTakingAnswers) {
    open("4.1");
    auto* board = page<SoundBoardPage>();
    learner->waitFor([&] { return lesson()->input(); }, 10);
    tap(board->cards()[0]->bgplatta());
    ASSERT_FALSE(lesson()->input());
    shell->goForward();
    clock.run(0.5);
    ASSERT_NE(page<SoundQuizPage>(), nullptr);
    EXPECT_TRUE(lesson()->input());
    EXPECT_TRUE(learner->solvePage());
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

// A tile released where only its grab size would touch a box: pages 4 and 5 take it there, page 6 sends it
// home.
TEST_F(Course4, OnlyPage6JudgesATileAtItsNormalSize) {
    for (int p : {4, 5, 6}) {
        SCOPED_TRACE(p);
        open("4.1", p);
        auto* drag = page<DragToBoxesPage>();
        ASSERT_NE(drag, nullptr);
        const Tile& tile = *drag->labels()[0];
        const QRectF tileBox = tile.node().stageBounds();
        const QRectF target = drag->boxes()[0].slot->shape().stageBounds();
        // Just above the area of box 1 that a tile must meet: the tile at its normal size misses
        // it by a few units, at 1.1 times its size it reaches in.
        const double gap = tileBox.height() * 0.03;
        learner->drag(tile.node(), QPointF(target.center().x(), target.top() - tileBox.height() / 2 - gap));
        clock.run(1.5);
        EXPECT_EQ(drag->placedOn(tile), p == 6 ? -1 : 0);
    }
}

}  // namespace
}  // namespace tid::test
