/*
 * Tests the two lessons of chapter 6: part 6.1 with quarter past and part 6.2 with quarter to.
 * Plays6 runs each lesson from the menu to the part that follows, and tables for the shared suites
 * check the phrases, dials and recordings page by page. The Course6 tests then work single pages
 * step by step: when a board counts as done, what a wrong answer shows and for how long, which sky
 * a dial has, and what is left of a page after it has been changed. They lean on settle() wherever
 * a phrase has to end first, because the page ignores the pointer until then.
 */
#include "art/clock_face.h"
#include "platform/utf8.h"
#include "tests/lessons/clock_course.h"

namespace tid::test {
namespace {

// Adds two helpers to ClockCourse: skiesIn() to collect the dials below a node, and settle() to
// wait for the end of a phrase.
class Course6 : public ClockCourse {
  protected:
    // Walks the tree depth first and notes the sky of every node that is a look::Dial: the node
    // itself first, then its children in order. Visibility isn't looked at, so hidden dials count
    // too, and a tree without dials gives an empty list.
    static std::vector<look::DialSky> skiesIn(const Node& n) {
        std::vector<look::DialSky> out;
        if (auto* d = dynamic_cast<const look::Dial*>(&n)) out.push_back(d->face().sky);
        for (Node* c : n.childNodes())
            for (auto sky : skiesIn(*c)) out.push_back(sky);
        // Callers should check the size as well as the values, because a loop over an empty list
        // checks nothing.
        return out;
    }
    // Waits until the page takes input again (a phrase has ended).
    void settle() {
        // Both conditions have to hold at the same moment: the page takes input and no sound is
        // playing. The 10 limits the wait, so a page that stays locked can't hang the test.
        learner->waitFor([&] { return lesson()->input() && audio.playing().isEmpty(); }, 10);
    }
};

// ---- the two lessons, played from the menu's chapter 6 button to the next part ----

class Plays6 : public Course6, public ::testing::WithParamInterface<const char*> {};

// Runs once for each lesson, and both runs begin at the same menu button. That button opens the
// first lesson, so the run for "7_5_15c" has to solve 6.1 and go on from there before its own part
// begins.
TEST_P(Plays6, FromItsFirstPageToTheNextPart) {
    const QString module = QString::fromLatin1(GetParam());
    // Gives the part that must open after each lesson. A module added to the Values list below
    // needs an entry here too: on a const QMap, operator[] returns an empty string for an unknown
    // key and reports nothing.
    static const QMap<QString, QString> following{{"7_5_13", "6.2"}, {"7_5_15c", "7.1"}};
    tap(*menu()->btn[5]);  // the road starts at the menu's chapter 6 button
    clock.run(0.5);
    if (module == QStringLiteral("7_5_15c")) {
        // An ASSERT that fails inside a helper leaves only that helper. The wrapper ends this test
        // as well, so it doesn't tap on from a lesson that is only half solved.
        ASSERT_NO_FATAL_FAILURE(solveEveryPage());
        tap(*shell->screen().mc_gonext.bg);
        clock.run(0.5);
    }
    playsOnTo(module, following[module]);
}

// Uses the module as the test's name, so a failure reads "7_5_13" instead of a bare index.
// GoogleTest accepts only letters, digits and underscores in such names, which rules out part
// numbers with a dot such as "6.1".
INSTANTIATE_TEST_SUITE_P(Chapter6, Plays6, ::testing::Values("7_5_13", "7_5_15c"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// ---- each page's times, hints and recordings ----

INSTANTIATE_TEST_SUITE_P(
    Chapter6, ClockBoards,
    ::testing::Values(BoardCase{"6.1",
                                1,
                                {{"kvart över två", "", "2.15", "kvartover2.mp3"},
                                 {"kvart över elva", "", "11.15", "kvartover11.mp3"},
                                 {"kvart över fem", "", "5.15", "kvartover5.mp3"}}},
                      BoardCase{
                          "6.1",
                          3,
                          {{"kvart över sex på morgonen", "06:15", "06:15", "kvartover60615.mp3"},
                           {"kvart över sju på morgonen", "07:15", "07:15", "kvartover70715.mp3"},
                           {"kvart över åtta på morgonen", "08:15", "08:15", "kvartover80815.mp3"},
                           {"kvart över nio på förmiddagen", "09:15", "09:15", "kvartover90915.mp3"},
                           {"kvart över tio på förmiddagen", "10:15", "10:15", "kvartover101015.mp3"},
                           {"kvart över elva på förmiddagen", "11:15", "11:15", "kvartover111115.mp3"},
                           {"kvart över tolv på eftermiddagen", "12:15", "12:15", "kvartover121215.mp3"},
                           {"kvart över ett på eftermiddagen", "13:15", "13:15", "kvartover131315.mp3"},
                           {"kvart över två på eftermiddagen", "14:15", "14:15", "kvartover141415.mp3"},
                           {"kvart över tre på eftermiddagen", "15:15", "15:15", "kvartover151515.mp3"},
                           {"kvart över fyra på eftermiddagen", "16:15", "16:15", "kvartover161615.mp3"},
                           {"kvart över fem på eftermiddagen", "17:15", "17:15", "kvartover171715.mp3"}}},
                      BoardCase{"6.2",
                                1,
                                {{"kvart i två", "", "1.45", "kvarti2.mp3"},
                                 {"kvart i sex", "", "5.45", "kvarti6.mp3"},
                                 {"kvart i fyra", "", "3.45", "kvarti4.mp3"},
                                 {"kvart i tolv", "", "11.45", "kvarti12.mp3"},
                                 {"kvart i sju", "", "6.45", "kvarti7.mp3"},
                                 {"kvart i tio", "", "9.45", "kvarti10.mp3"}}},
                      BoardCase{"6.2",
                                3,
                                {{"kvart i sex på eftermiddagen", "17:45", "17:45", "kvarti181745.mp3"},
                                 {"kvart i sju på kvällen", "18:45", "18:45", "kvarti191845.mp3"},
                                 {"kvart i åtta på kvällen", "19:45", "19:45", "kvarti201945.mp3"},
                                 {"kvart i nio på kvällen", "20:45", "20:45", "kvarti212045.mp3"},
                                 {"kvart i tio på kvällen", "21:45", "21:45", "kvarti222145.mp3"},
                                 {"kvart i elva på natten", "22:45", "22:45", "kvarti232245.mp3"},
                                 {"kvart i tolv på natten", "23:45", "23:45", "kvarti002345.mp3"},
                                 {"kvart i ett på natten", "00:45", "00:45", "kvarti010045.mp3"},
                                 {"kvart i två på natten", "01:45", "01:45", "kvarti020145.mp3"},
                                 {"kvart i tre på natten", "02:45", "02:45", "kvarti030245.mp3"},
                                 {"kvart i fyra på natten", "03:45", "03:45", "kvarti040345.mp3"},
                                 {"kvart i fem på natten", "04:45", "04:45", "kvarti050445.mp3"}}}),
    caseName<BoardCase>);

// In 6.1 the number in a recording's name is the hour on the dial: "kvartover1.mp3" goes with
// 1.15. In 6.2 it is the coming hour, so the dial stands one hour lower: "kvarti1.mp3" goes with
// 12.45 and "kvarti12.mp3" with 11.45. Take care with this shift when a row is changed.
INSTANTIATE_TEST_SUITE_P(Chapter6, ClockQuizzes,
                         ::testing::Values(QuizCase{"6.1",
                                                    2,
                                                    {{"kvartover1.mp3", "1.15"},
                                                     {"kvartover12.mp3", "12.15"},
                                                     {"kvartover2.mp3", "2.15"},
                                                     {"kvartover3.mp3", "3.15"},
                                                     {"kvartover9.mp3", "9.15"},
                                                     {"kvartover4.mp3", "4.15"},
                                                     {"kvartover10.mp3", "10.15"},
                                                     {"kvartover6.mp3", "6.15"},
                                                     {"kvartover7.mp3", "7.15"},
                                                     {"kvartover11.mp3", "11.15"},
                                                     {"kvartover8.mp3", "8.15"},
                                                     {"kvartover5.mp3", "5.15"}}},
                                           QuizCase{"6.2",
                                                    2,
                                                    {{"kvarti1.mp3", "12.45"},
                                                     {"kvarti12.mp3", "11.45"},
                                                     {"kvarti2.mp3", "1.45"},
                                                     {"kvarti3.mp3", "2.45"},
                                                     {"kvarti9.mp3", "8.45"},
                                                     {"kvarti4.mp3", "3.45"},
                                                     {"kvarti10.mp3", "9.45"},
                                                     {"kvarti6.mp3", "5.45"},
                                                     {"kvarti7.mp3", "6.45"},
                                                     {"kvarti11.mp3", "10.45"},
                                                     {"kvarti8.mp3", "7.45"},
                                                     {"kvarti5.mp3", "4.45"}}}),
                         caseName<QuizCase>);

// The tiles of 6.2 page 4 run from 18:45 to 05:45, while the board on page 3 runs from 17:45 to
// 04:45, so neither list can be derived from the other. Pages 4 and 5 of 6.2 have the same hours
// in the same order and differ only in the minutes, 45 against 15; the last test of this file
// builds on that.
INSTANTIATE_TEST_SUITE_P(Chapter6, ClockTiles,
                         ::testing::Values(TilesCase{"6.1",
                                                     4,
                                                     {{"kvart över sex på morgonen", "06:15"},
                                                      {"kvart över sju på morgonen", "07:15"},
                                                      {"kvart över åtta på morgonen", "08:15"},
                                                      {"kvart över nio på förmiddagen", "09:15"},
                                                      {"kvart över tio på förmiddagen", "10:15"},
                                                      {"kvart över elva på förmiddagen", "11:15"},
                                                      {"kvart över tolv på eftermiddagen", "12:15"},
                                                      {"kvart över ett på eftermiddagen", "13:15"},
                                                      {"kvart över två på eftermiddagen", "14:15"},
                                                      {"kvart över tre på eftermiddagen", "15:15"},
                                                      {"kvart över fyra på eftermiddagen", "16:15"},
                                                      {"kvart över fem på eftermiddagen", "17:15"}}},
                                           TilesCase{"6.2",
                                                     4,
                                                     {{"kvart i nio på kvällen", "20:45"},
                                                      {"kvart i fem på natten", "04:45"},
                                                      {"kvart i åtta på kvällen", "19:45"},
                                                      {"kvart i tio på kvällen", "21:45"},
                                                      {"kvart i elva på natten", "22:45"},
                                                      {"kvart i ett på natten", "00:45"},
                                                      {"kvart i tolv på natten", "23:45"},
                                                      {"kvart i två på natten", "01:45"},
                                                      {"kvart i sju på kvällen", "18:45"},
                                                      {"kvart i tre på natten", "02:45"},
                                                      {"kvart i fyra på natten", "03:45"},
                                                      {"kvart i sex på natten", "05:45"}}},
                                           TilesCase{"6.2",
                                                     5,
                                                     {{"kvart över åtta på kvällen", "20:15"},
                                                      {"kvart över fyra på natten", "04:15"},
                                                      {"kvart över sju på kvällen", "19:15"},
                                                      {"kvart över nio på kvällen", "21:15"},
                                                      {"kvart över tio på natten", "22:15"},
                                                      {"kvart över tolv på natten", "00:15"},
                                                      {"kvart över elva på natten", "23:15"},
                                                      {"kvart över ett på natten", "01:15"},
                                                      {"kvart över sex på kvällen", "18:15"},
                                                      {"kvart över två på natten", "02:15"},
                                                      {"kvart över tre på natten", "03:15"},
                                                      {"kvart över fem på natten", "05:15"}}}),
                         caseName<TilesCase>);

// ---- edge cases of the two lessons ----

TEST_F(Course6, TheFirstBoardIsDoneAsItsThirdDifferentCardStartsNotBeforeAndNotByThePrompt) {
    // Opens on page 1, whose board has three cards, the smallest in this chapter.
    open("6.1");
    auto* board = page<SoundBoardPage>();
    EXPECT_FALSE(lesson()->input());  // the prompt plays
    // Tapped while the prompt still plays. The card must stay on frame 1, and the tap must not
    // count towards the three either.
    tap(board->cards()[0]->bgplatta());
    EXPECT_EQ(board->cards()[0]->platta().currentFrame(), 1);  // nothing reacts to the pointer meanwhile
    settle();
    tap(board->speakers()[0]->bg());  // the prompt again
    settle();
    // Three taps but only two different cards. A board that counted taps would be done here, so
    // the check after the loop must still find the way on shut.
    for (int k : {0, 1, 0}) {
        tap(board->cards()[k]->bgplatta());
        settle();
    }
    EXPECT_FALSE(navi());
    // No settle() follows, because the way on has to open when the third card starts, not when its
    // phrase has ended.
    tap(board->cards()[2]->bgplatta());
    EXPECT_TRUE(navi());  // as it starts
}

// Leaves the board of 6.2 while a card speaks, then uses the quiz in full: hover, answer and
// marker.
TEST_F(Course6, NextDuringAPhraseLandsOnAQuizThatTakesClicksAndLightsNoIconOnHover) {
    open("6.2");
    // The prompt has to end first, or the tap on the card would be ignored and no phrase would be
    // playing when the page is left.
    settle();
    tap(page<SoundBoardPage>()->cards()[0]->bgplatta());
    // Makes sure that the phrase really is playing. If input were already on, the rest would pass
    // without having tested anything.
    ASSERT_FALSE(lesson()->input());
    next();
    auto* quiz = page<SoundQuizPage>();
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(lesson()->input());
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    // One icon stands for all of them here; the chapter 4 test goes over every icon of its quiz.
    const QuizIcon& icon = quiz->icons()[3];
    stage.pointerMove(icon.ik_ram->stageBounds().center());
    clock.run(0.1);
    EXPECT_EQ(icon.ik_over->opacity(), 0);
    const QuizIcon& right = answerIn(*quiz);
    tap(*right.ik_ram);
    EXPECT_TRUE(right.ik_correct->isVisible());
    // The marker isn't expected at once, so the answer gets a second to reach it. Filled marker 0
    // then shows that the first question was counted, not merely ticked.
    clock.run(1);
    EXPECT_TRUE(shell->screen().markers[0].filled->isVisible());
}

TEST_F(Course6, AWrongDialLightsTheFirstLampThenTheSecondWithTheIndicatorAndTheQuestionComesAgain) {
    // Both quizzes must follow the same rules, so each check carries the part's name to tell the
    // two rounds apart.
    for (const char* part : {"6.1", "6.2"}) {
        open(part, 2);
        auto* quiz = page<SoundQuizPage>();
        ASSERT_NE(quiz, nullptr);
        ShellScreen& s = shell->screen();
        EXPECT_TRUE(s.mc_wrongs->isVisible()) << part;
        // Has to be read while the question still plays, before any tap. value(0) gives an empty
        // string if nothing is playing, where plain indexing would go out of range.
        const QString asked = audio.playing().value(0);
        const QuizIcon& right = answerIn(*quiz);
        const QuizIcon& wrong = anotherThan(*quiz, right);
        // The result is dropped on purpose: what was heard up to now is cleared away, so the
        // wrong-answer sound found after the tap must come from that tap.
        heard();
        tap(*wrong.ik_ram);
        EXPECT_TRUE(heard().contains(u("assets/wrong.mp3"))) << part;
        EXPECT_TRUE(wrong.ik_error->isVisible()) << part;
        EXPECT_TRUE(right.ik_correct->isVisible()) << part;  // the right dial shows its tick
        EXPECT_TRUE(lit(lamp(1))) << part;
        EXPECT_FALSE(lit(lamp(2))) << part;
        // The indicator stays still after the first wrong answer; only the second one may start
        // it.
        EXPECT_FALSE(s.mc_wrongs->isPlaying()) << part;
        tap(*right.ik_ram);  // in the pause: nothing
        EXPECT_FALSE(right.ik_error->isVisible()) << part;
        clock.run(1.8);  // 1.9 s after the wrong tap
        EXPECT_TRUE(wrong.ik_error->isVisible()) << part;
        // Together with the check before it, this narrows the end of the pause to between 1.9 and
        // 2.05 s after the wrong tap. Both marks must go, and the question must be the only sound
        // that plays.
        clock.run(0.15);
        EXPECT_FALSE(wrong.ik_error->isVisible()) << part;
        EXPECT_FALSE(right.ik_correct->isVisible()) << part;
        EXPECT_EQ(audio.playing(), QStringList{asked}) << part;  // the same question again
        // Taps the same wrong dial again, now as a second wrong answer to the same question: lamp
        // 2 comes on and the indicator starts.
        tap(*wrong.ik_ram);
        EXPECT_TRUE(lit(lamp(2))) << part;
        EXPECT_TRUE(pulse3()) << part;
    }
}

// 6.1 goes back across the chapter border, while 6.2 goes back within the chapter, to the lesson
// before it.
TEST_F(Course6, BackOnEveryPageOpensThePartBefore) {
    expectBackFromEveryPageTo("6.1", "5.1");
    expectBackFromEveryPageTo("6.2", "6.1");
}

// The number of rows is the number of pages: four in 6.1 and five in 6.2, which has a second tile
// page at its end.
TEST_F(Course6, TheNotepadShowsOnTheBoardsAndTheHintButtonOnTheDragPages) {
    expectShellOnEveryPage("6.1", {{.notepad = true, .hint = false},
                                   {.notepad = false, .hint = false},
                                   {.notepad = true, .hint = false},
                                   {.notepad = false, .hint = true}});
    expectShellOnEveryPage("6.2", {{.notepad = true, .hint = false},
                                   {.notepad = false, .hint = false},
                                   {.notepad = true, .hint = false},
                                   {.notepad = false, .hint = true},
                                   {.notepad = false, .hint = true}});
}

TEST_F(Course6, EveryDragPageJudgesADropAtTheTilesNormalSize) {
    // Lists the three tile pages of the chapter. The pairs deduce to const char* and int, which
    // gives the elements of the list the single type that a loop over braces needs.
    for (const auto& [part, p] : {std::pair{"6.1", 4}, std::pair{"6.2", 4}, std::pair{"6.2", 5}})
        expectDropJudgedAt(part, p, false);
}

// The sky follows the hours of a page: day for the tiles from 06:15 to 17:15, night for those of
// 6.2, and plain where the 12-hour dials don't say which half of the day is meant.
TEST_F(Course6, DayAndNightPagesShowDayAndNightDialsAndTheTwelveHourPagesPlainOnes) {
    using look::DialSky;
    // Each row gives a part, a page, the number of dials expected and the sky they share. Boards
    // have one dial for each card, three in 6.1 and six in 6.2; quizzes and tile pages have
    // twelve.
    const struct {
        const char* part;
        int page;
        std::size_t dials;
        DialSky sky;
    } cases[] = {{"6.1", 1, 3, DialSky::Plain},  {"6.1", 2, 12, DialSky::Plain},
                 {"6.1", 4, 12, DialSky::Day},   {"6.2", 1, 6, DialSky::Plain},
                 {"6.2", 2, 12, DialSky::Plain}, {"6.2", 4, 12, DialSky::Night},
                 {"6.2", 5, 12, DialSky::Night}};
    for (const auto& c : cases) {
        open(c.part, c.page);
        const auto skies = skiesIn(lesson()->root());
        // The count matters as much as the sky: with no dials found, the loop after it would check
        // nothing and the page would pass.
        EXPECT_EQ(skies.size(), c.dials) << c.part << " page " << c.page;
        for (auto sky : skies) EXPECT_EQ(sky, c.sky) << c.part << " page " << c.page;
    }
}

TEST_F(Course6, TheQuarterToTilesOfPageFourAreGoneWhenPageFiveBeginsWithItsOwnHints) {
    open("6.2", 4);
    auto* four = page<DragToBoxesPage>();
    ASSERT_NE(four, nullptr);
    // Puts one tile into a box and leaves the others at home, so both kinds are there when the
    // page is left. A placed tile belongs to a slot and could be missed by a cleanup that only
    // handles loose ones.
    learner->drag(four->labels()[0]->node(), four->boxes()[0].place->stageBounds().center());
    // Without a tile in the slot the test would cover only the loose ones, so it stops here if the
    // drag failed.
    ASSERT_NE(four->boxes()[0].slot->occupant(), nullptr);
    next();
    auto* five = page<DragToBoxesPage>();
    ASSERT_NE(five, nullptr);
    EXPECT_TRUE(lesson()->input());
    QStringList onScreen;
    // Searches the whole lesson, not just the new page's own tiles. The times of page 5 end in
    // ":15", so anything that ends in ":45" can only come from page 4.
    for (const QString& m : Learner::meaningsIn(lesson()->root()))
        if (m.endsWith(QStringLiteral(":45"))) onScreen << m;
    // Compared with an empty list instead of testing for emptiness, so that a failure prints the
    // times that were left.
    EXPECT_EQ(onScreen, QStringList{}) << "a quarter-to dial is left";
    tap(*shell->screen().btn_tips_bg);
    // Page 4 has 20:45 and 04:45 in its first two rows where page 5 has 20:15 and 04:15. The
    // minutes therefore show whether the hints belong to the new page or were carried over.
    EXPECT_EQ(five->boxes()[0].txt->text(), QStringLiteral("20:15"));
    EXPECT_EQ(five->boxes()[1].txt->text(), QStringLiteral("04:15"));
}

}  // namespace
}  // namespace tid::test
