// Clock times at the quarter hours (7_5_18) as the learner meets them: a 24-hour board of quarters to,
// day and night dials onto boxes, and eighteen spoken times read off their dials.
#include "art/clock_face.h"
#include "art/grids.h"
#include "art/palette.h"
#include "platform/utf8.h"
#include "tests/lessons/clock_course.h"

namespace tid::test {
namespace {

using Sky = look::DialSky;

// Quiz recordings and the board's prompt live under this folder: file("3") gives
// "assets/speaker_tid_man/3.mp3".
QString file(const char* stem) { return u("assets/speaker_tid_man/%1.mp3").arg(u(stem)); }

// Every node under `n`, in stacking order.
void collect(const Node& n, std::vector<const Node*>& out) {
    // A parent goes in before its children, and the walk includes `n` itself. The pointers are
    // borrowed from the tree, so they hold only as long as its nodes do.
    out.push_back(&n);
    for (Node* c : n.childNodes()) collect(*c, out);
}

// The visible texts and dials drawn within `area` of the stage, under `root`.
struct Shown {
    QStringList texts;
    std::vector<const look::Dial*> dials;
};
// `area` is in stage coordinates, the same as stageBounds(), so a node's own bounds can be passed
// straight in.
Shown shownWithin(const Node& root, QRectF area) {
    std::vector<const Node*> all;
    collect(root, all);
    Shown out;
    for (const Node* n : all) {
        // A node counts by its centre, so one that sticks out over the edge of `area` is still
        // found, and one that merely reaches into it is not.
        if (!n->isVisible() || !area.contains(n->stageBounds().center())) continue;
        if (auto* t = dynamic_cast<const Text*>(n); t && !t->text().isEmpty()) out.texts << t->text();
        if (auto* d = dynamic_cast<const look::Dial*>(n)) out.dials.push_back(d);
    }
    return out;
}

// Null stands for no dial as well as for several, so a tile that wrongly showed two dials fails in
// the same way as an empty one.
const look::Dial* dialIn(const Node& n) {
    const auto dials = shownWithin(n, n.stageBounds()).dials;
    return dials.size() == 1 ? dials.front() : nullptr;
}

::testing::AssertionResult shows(const look::Dial* dial, int hour, int minute, Sky sky) {
    // Lets callers pass the result of dialIn() straight in: a missing dial becomes a failed
    // expectation instead of a null dereference.
    if (!dial) return ::testing::AssertionFailure() << "no single dial";
    const look::ClockFace& f = dial->face();
    // The hour is compared on the 24-hour scale, so a dial set to 8:45 does not pass for 20:45
    // although the hands stand alike.
    if (f.hour == hour && f.minute == minute && f.sky == sky) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the dial shows " << f.hour << ":" << f.minute << " sky " << int(f.sky);
}

// Fixture for all of the chapter's pages. Both drag pages go through checkDialPage, so the day and
// night tests differ only in their table and sky.
class Chapter7 : public ClockCourse {
  protected:
    // Page numbers count from 1, while the lesson's page list counts from 0: page 4 here is entry
    // [3] in the quiz tests. A test may open several pages in turn and has to fetch its page
    // pointer again after each.
    void openPage(int pageNumber) {
        open("7.1", pageNumber);
        clock.run(3);  // the prompt of page 1 has ended
    }

    struct Box {
        const char* words;  // what the box shows for good
        const char* hint;
        int hour, minute;  // the dial that belongs on it
    };

    // Box by box, its words and its hint, and the dial of the tile that belongs on it; then the hint shows
    // the digits in every box for about five seconds, in a place of its own that no tile covers.
    void checkDialPage(DragToBoxesPage& dragPage, const std::vector<Box>& table, Sky sky) {
        // Boxes, tiles and table rows are matched by index: labels()[i] is the tile that belongs
        // on boxes()[i]. The sizes are asserted first because the loops below index all three by
        // the table's length.
        const auto& boxes = dragPage.boxes();
        ASSERT_EQ(boxes.size(), table.size());
        ASSERT_EQ(dragPage.labels().size(), table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            ASSERT_NE(boxes[i].faceText, nullptr);
            EXPECT_EQ(boxes[i].faceText->text(), u(table[i].words)) << "box " << i + 1;
            EXPECT_GE(boxes[i].faceText->font().pixelSize(), 28) << "box " << i + 1;  // words to learn
            EXPECT_TRUE(shows(dialIn(dragPage.labels()[i]->node()), table[i].hour, table[i].minute, sky))
                << "box " << i + 1;
        }
        // A tile on every box, then the hint.
        for (std::size_t i = 0; i < table.size(); ++i) drop(dragPage.labels()[i], boxes[i]);
        // The hint is asked for with every box already covered, the hardest case for keeping its
        // digits clear of the tiles.
        tap(*shell->screen().btn_tips_bg);
        // Leaves the digits time to reach full opacity before it is measured.
        clock.run(0.6);
        for (std::size_t i = 0; i < table.size(); ++i) {
            // `txt` holds the digits of the hint, apart from `faceText`, whose words stay on the
            // box all the time.
            const Text& hint = *boxes[i].txt;
            EXPECT_EQ(hint.text(), u(table[i].hint)) << "box " << i + 1;
            EXPECT_NEAR(hint.opacity(), 1, 0.01);
            EXPECT_FALSE(hint.stageBounds().intersects(dragPage.labels()[i]->node().stageBounds()))
                << "box " << i + 1;
            EXPECT_FALSE(hint.stageBounds().intersects(boxes[i].faceText->stageBounds())) << "box " << i + 1;
        }
        // With the 0.6 seconds above this makes 5.6 since the tap, by when the digits must have
        // faded again.
        clock.run(5);
        EXPECT_LT(boxes[0].txt->opacity(), 0.01);
    }
};

// ---- the lesson, played from the menu's chapter 7 button to the next part ----

class ClockTimesLesson : public Chapter7, public ::testing::WithParamInterface<const char*> {};

// Plays through the real menu instead of openPage(), so the button, the lesson's name and label,
// its page count and the way on to 8.1 are tested together.
TEST_P(ClockTimesLesson, FromTheMenusChapter7ButtonToTheNextPart) {
    tap(*menu()->btn[6]);
    clock.run(0.5);
    ASSERT_NE(lesson(), nullptr);
    ASSERT_EQ(lesson()->name(), QString::fromLatin1(GetParam()));
    EXPECT_EQ(at(), u("7.1"));
    ASSERT_EQ(lesson()->pageCount(), 4);
    // A fatal failure inside the helper would only return from the helper; the wrapper also ends
    // this test, so the checks below do not run on a half-solved lesson.
    ASSERT_NO_FATAL_FAILURE(solveEveryPage());
    // Index 17 is the eighteenth lamp, lit by the last of the quiz's eighteen answers.
    EXPECT_TRUE(shell->screen().markers[17].filled->isVisible());
    tap(*shell->screen().mc_gonext.bg);
    EXPECT_EQ(at(), u("8.1"));
}

INSTANTIATE_TEST_SUITE_P(Chapter7, ClockTimesLesson, ::testing::Values("7_5_18"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// ---- each page's times, hints and recordings ----

TEST_F(Chapter7, TheBoardsCardsShowTheDialWordsAndDigitsOfWhatTheyPlay) {
    // Rows are in card order. The repeated row is needed: both cards have to be checked, and each
    // must keep its own index.
    const std::vector<TimeRow> cards{
        {"kvart i två på natten", "01:45", "01:45", "kvarti20145.mp3"},
        {"kvart i fem på natten", "04:45", "04:45", "kvarti50445.mp3"},
        {"kvart i sju på morgonen", "06:45", "06:45", "kvarti70645.mp3"},
        {"kvart i nio på morgonen", "08:45", "08:45", "kvarti90845.mp3"},
        {"kvart i elva på förmiddagen", "10:45", "10:45", "kvarti111045.mp3"},
        {"kvart i ett på eftermiddagen", "12:45", "12:45", "kvarti131245.mp3"},
        {"kvart i två på eftermiddagen", "13:45", "13:45", "kvarti141345.mp3"},
        {"kvart i fyra på eftermiddagen", "15:45", "15:45", "kvarti161545.mp3"},
        {"kvart i sex på eftermiddagen", "17:45", "17:45", "kvarti181745_2.mp3"},
        {"kvart i sex på eftermiddagen", "17:45", "17:45", "kvarti181745_2.mp3"},  // cards 9 and 10 share one
        {"kvart i nio på kvällen", "20:45", "20:45", "kvarti212045_2.mp3"},
        {"kvart i elva på natten", "22:45", "22:45", "kvarti232245_2.mp3"},
    };
    openPage(1);
    expectBoard(cards);
    // The same words are held against the recording, so a card cannot show one time and play
    // another.
    for (const TimeRow& c : cards) EXPECT_EQ(learner->says(path(c.recording)), u(c.words)) << c.recording;
}

TEST_F(Chapter7, TheDayPageAsksForQuartersFromSixInTheMorningToFiveInTheAfternoon) {
    openPage(2);
    auto* dragPage = page<DragToBoxesPage>();
    ASSERT_NE(dragPage, nullptr);
    // Each hour from 6 to 17 occurs once. "kvart över" names the hour on the dial, while "kvart i"
    // names the coming one: 12:45 is "kvart i ett", so its dial hour is 12 and not 1.
    checkDialPage(*dragPage,
                  {{"kvart över åtta\npå morgonen", "08:15", 8, 15},
                   {"kvart i ett\npå eftermiddagen", "12:45", 12, 45},
                   {"kvart över sex\npå morgonen", "06:15", 6, 15},
                   {"kvart över tre\npå eftermiddagen", "15:15", 15, 15},
                   {"kvart i elva\npå förmiddagen", "10:45", 10, 45},
                   {"kvart över fem\npå eftermiddagen", "17:15", 17, 15},
                   {"kvart i åtta\npå morgonen", "07:45", 7, 45},
                   {"kvart över ett\npå eftermiddagen", "13:15", 13, 15},
                   {"kvart över nio\npå förmiddagen", "09:15", 9, 15},
                   {"kvart i fem\npå eftermiddagen", "16:45", 16, 45},
                   {"kvart över elva\npå förmiddagen", "11:15", 11, 15},
                   {"kvart i tre\npå eftermiddagen", "14:45", 14, 45}},
                  Sky::Day);
}

TEST_F(Chapter7, TheNightPageAsksForQuartersFromSixInTheEveningToFiveInTheMorning) {
    openPage(3);
    auto* dragPage = page<DragToBoxesPage>();
    ASSERT_NE(dragPage, nullptr);
    // Each hour from 18 through midnight to 5 occurs once. Midnight is hour 0, so "kvart i ett" at
    // night is 0:45, against 12:45 on the day page.
    checkDialPage(*dragPage,
                  {{"kvart i nio\npå kvällen", "20:45", 20, 45},
                   {"kvart över ett\npå natten", "01:15", 1, 15},
                   {"kvart i sju\npå kvällen", "18:45", 18, 45},
                   {"kvart över elva\npå natten", "23:15", 23, 15},
                   {"kvart över tre\npå natten", "03:15", 3, 15},
                   {"kvart i elva\npå natten", "22:45", 22, 45},
                   {"kvart i ett\npå natten", "00:45", 0, 45},
                   {"kvart över sju\npå kvällen", "19:15", 19, 15},
                   {"kvart i fem\npå natten", "04:45", 4, 45},
                   {"kvart över nio\npå kvällen", "21:15", 21, 15},
                   {"kvart över fem\npå natten", "05:15", 5, 15},
                   {"kvart i tre\npå natten", "02:45", 2, 45}},
                  Sky::Night);
}

TEST_F(Chapter7, TheQuizsEighteenDialsShowTheTimesItsRecordingsSay) {
    struct Item {
        const char* recording;
        const char* says;
        // On the 12-hour scale, 1 to 12, because the quiz's phrases name no part of the day.
        int hour12, minute;
    };
    // The number in a recording's name is the hour spoken, not always the one on the dial:
    // "kvarti3" is 2:45 and "halv9" is 8:30, since both phrases count towards the next hour.
    const Item items[] = {
        {"3", "klockan tre", 3, 0},
        {"kvartover1", "kvart över ett", 1, 15},
        {"kvarti3", "kvart i tre", 2, 45},
        {"halv9", "halv nio", 8, 30},
        {"kvartover6", "kvart över sex", 6, 15},
        {"kvarti6", "kvart i sex", 5, 45},
        {"7", "klockan sju", 7, 0},
        {"halv12", "halv tolv", 11, 30},
        {"kvartover8", "kvart över åtta", 8, 15},
        {"kvarti8", "kvart i åtta", 7, 45},
        {"halv2", "halv två", 1, 30},
        {"kvartover11", "kvart över elva", 11, 15},
        {"kvarti10", "kvart i tio", 9, 45},
        {"10", "klockan tio", 10, 0},
        {"kvartover4", "kvart över fyra", 4, 15},
        {"halv5", "halv fem", 4, 30},
        {"kvarti12", "kvart i tolv", 11, 45},
        {"kvartover12", "kvart över tolv", 12, 15},
    };
    // The lesson's own data for page 4. Its items and the icons on the page share one order, so
    // index k means the same question in both.
    const auto& quiz = std::get<SoundQuiz>(lessons().at(u("7_5_18"))[3]);
    openPage(4);
    auto* quizPage = page<SoundQuizPage>();
    ASSERT_NE(quizPage, nullptr);
    ASSERT_EQ(quizPage->icons().size(), std::size(items));
    for (std::size_t k = 0; k < std::size(items); ++k) {
        const Item& it = items[k];
        // The lesson stores its paths without the leading "assets/", unlike those file() builds
        // for the next check.
        EXPECT_EQ(quiz.items[k].file, u("speaker_tid_man/%1.mp3").arg(u(it.recording))) << "clock " << k + 1;
        EXPECT_EQ(learner->says(file(it.recording)), u(it.says));
        const look::Dial* dial = dialIn(*quizPage->icons()[k].root);
        ASSERT_NE(dial, nullptr) << "clock " << k + 1;
        // Folds the dial's hour to 1 to 12: 15 becomes 3, and both 0 and 12 become 12, which a
        // bare remainder would turn into 0.
        EXPECT_EQ(dial->face().hour % 12 == 0 ? 12 : dial->face().hour % 12, it.hour12) << "clock " << k + 1;
        EXPECT_EQ(dial->face().minute, it.minute) << "clock " << k + 1;
        EXPECT_EQ(dial->face().sky, Sky::Plain);
        EXPECT_TRUE(Learner::textsIn(*quizPage->icons()[k].root).isEmpty());  // the dial alone
    }
}

// ---- page 1 ----

TEST_F(Chapter7, ThePromptPlaysAtLoadAndTheBarShowsAsTheLastCardStartsNineAndTenCountingApart) {
    // Enters by the menu because openPage() would run three seconds on, past the prompt this test
    // has to catch.
    tap(*menu()->btn[6]);
    clock.run(0.1);
    auto* board = page<SoundBoardPage>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(audio.playing(), QStringList{file("vadarklockan")});
    EXPECT_FALSE(lesson()->input());  // no card takes a click while the prompt plays
    tap(board->cards()[0]->bgplatta());
    EXPECT_FALSE(board->started(0));
    learner->waitFor([&] { return lesson()->input(); }, 10);
    // Taps first and then waits until input opens again, since a tap made while a recording still
    // plays would be lost.
    const auto waitAndTap = [&](std::size_t k) {
        tap(board->cards()[k]->bgplatta());
        learner->waitFor([&] { return lesson()->input(); }, 10);
    };
    // Leaves out index 9, the tenth card, which shares its recording with index 8.
    for (std::size_t k = 0; k < 12; ++k)
        if (k != 9) waitAndTap(k);
    EXPECT_TRUE(board->started(8));
    EXPECT_FALSE(board->started(9));  // card 9 played the shared recording, card 10 counts apart
    EXPECT_EQ(board->cards()[9]->platta().currentFrame(), 1);
    // Hearing the prompt again must not stand in for the card still unplayed: the bar stays away.
    tap(board->speakers()[0]->bg());  // the prompt again
    learner->waitFor([&] { return lesson()->input(); }, 10);
    EXPECT_FALSE(navi());
    tap(board->cards()[9]->bgplatta());
    // No time passes between the tap and this check, so the bar has to come as the last card
    // starts, not when its recording ends.
    EXPECT_TRUE(navi());
}

TEST_F(Chapter7, BackOnEveryPageOpensTheQuarterToLesson) { expectBackFromEveryPageTo("7.1", "6.2"); }

TEST_F(Chapter7, TheNotepadStaysFromTheBoardOnHiddenAndTheHintButtonShowsOnTheDragPagesOnly) {
    // One row per page, in order from page 1.
    expectShellOnEveryPage("7.1", {{.notepad = true, .hint = false},
                                   {.notepad = false, .hint = true},
                                   {.notepad = false, .hint = true},
                                   {.notepad = false, .hint = false}});
}

// ---- the drag pages ----

TEST_F(Chapter7, TheDaysSunLetsPressesAndDropsThroughToTheBoxBeneath) {
    // Looks only among the page root's direct children and gives null when there is no sun, which
    // serves for the day page and the night page alike.
    const auto sunOf = [](const Page& p) -> Node* {
        for (Node* n : p.root().childNodes())
            if (n->name() == QStringLiteral("mc_sol")) return n;
        return nullptr;
    };
    openPage(2);
    auto* dragPage = page<DragToBoxesPage>();
    ASSERT_NE(dragPage, nullptr);
    Node* sun = sunOf(*dragPage);
    ASSERT_NE(sun, nullptr);
    EXPECT_TRUE(sun->isVisible());
    // It lies over the second box's corner, and a press there finds no target in the sun.
    const Slot& box2 = *dragPage->boxes()[1].slot;
    // Without this overlap the press and the drop below would prove nothing about the box beneath.
    ASSERT_TRUE(sun->stageBounds().intersects(box2.root().stageBounds()));
    const QPointF over = sun->stageBounds().center();  // the sun's disc
    // Climbs from the picked node to the root, so a hit on something inside the sun would fail
    // too.
    for (Node* n = stage.pick(over); n; n = n->parentNode()) EXPECT_NE(n, sun);
    // A tile released over it lands on that box.
    const Tile& tile = *dragPage->labels()[0];
    learner->drag(tile.node(), over);
    // Index 1 is the second box. Tile 0 belongs on the first, so the drop counts by where it
    // lands, not by whether it is right.
    EXPECT_EQ(dragPage->placedOn(tile), 1);
    openPage(3);
    EXPECT_EQ(sunOf(*page<DragToBoxesPage>()), nullptr);  // the night has none
}

TEST_F(Chapter7, TheNightPageDiffersFromTheDayPageAtAGlanceAndFitsOneScreen) {
    // The share of the screen in the night sky's colour: the night dials' faces.
    const auto nightShare = [&] {
        // Every fourth pixel each way, one in sixteen, is enough for a share and keeps the loop
        // short.
        const QImage shot = stage.render();
        int night = 0, seen = 0;
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4, ++seen) {
                const QColor c = shot.pixelColor(x, y);
                // Adds 1 when the three channel differences sum to less than 24: 7 in each gives
                // 21 and counts, 8 in each gives 24 and does not.
                night += std::abs(c.red() - palette::night.red()) +
                             std::abs(c.green() - palette::night.green()) +
                             std::abs(c.blue() - palette::night.blue()) <
                         24;
            }
        return double(night) / seen;
    };
    std::vector<double> night;  // day and night
    for (int p : {2, 3}) {
        openPage(p);
        auto* dragPage = page<DragToBoxesPage>();
        ASSERT_NE(dragPage, nullptr);
        // Boxes, tiles and the OK button go into one list, so that each is tested against all the
        // others.
        std::vector<QRectF> parts;
        for (const auto& b : dragPage->boxes()) parts.push_back(b.slot->root().stageBounds());
        for (const auto& l : dragPage->labels()) parts.push_back(l->node().stageBounds());
        parts.push_back(dragPage->okButton().stageBounds());
        for (std::size_t a = 0; a < parts.size(); ++a) {
            EXPECT_TRUE(QRectF(0, look::kPageArea.top(), 800, look::kPageArea.height()).contains(parts[a]));
            // Starting at a + 1 takes each pair once and never sets a part against itself. One
            // side is shrunk by 4 pixels all round, so neighbours may touch or overlap slightly.
            for (std::size_t b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE(parts[a].adjusted(4, 4, -4, -4).intersects(parts[b])) << a << " " << b;
        }
        for (const auto& l : dragPage->labels()) EXPECT_GE(dialIn(l->node())->box().width(), 80);
        night.push_back(nightShare());
    }
    // night[0] is page 2 and night[1] page 3, in the order of the loop above.
    EXPECT_LT(night[0], 0.001);
    EXPECT_GT(night[1], 0.04);  // the faces less their larger numerals
}

TEST_F(Chapter7, BothDragPagesJudgeADropAtTheTilesNormalSizeAndLeaveNoTileBehind) {
    for (int p : {2, 3}) expectDropJudgedAt("7.1", p, false);
    // The last number is the count of dials the following page has by itself: twelve tiles on page
    // 3, eighteen clocks in the quiz.
    expectNoTileLeftOnThePageAfter("7.1", 2, 12);
    expectNoTileLeftOnThePageAfter("7.1", 3, 18);  // the quiz's own dials
}

// ---- page 4 ----

class SpokenTimes : public Chapter7 {
  protected:
    // The base set-up must come first, since openPage() needs what it builds. A fatal failure here
    // keeps the test body from running, so the tests use `quiz` without checking it.
    void SetUp() override {
        Chapter7::SetUp();
        openPage(4);
        quiz = page<SoundQuizPage>();
        ASSERT_NE(quiz, nullptr);
    }
    // Gives the icon of the question now being asked, so it has to be called again after each
    // right answer.
    const QuizIcon& answer() { return answerIn(*quiz); }
    SoundQuizPage* quiz = nullptr;
};

TEST_F(SpokenTimes, AllEighteenDialsAreReadableOnOneScreenAndEighteenPointsWait) {
    std::vector<QRectF> dials;
    for (const auto& icon : quiz->icons()) dials.push_back(dialIn(*icon.root)->stageBounds());
    for (std::size_t a = 0; a < dials.size(); ++a) {
        EXPECT_GE(dials[a].width(), 110);
        EXPECT_TRUE(QRectF(0, look::kPageArea.top(), 800, look::kPageArea.height()).contains(dials[a]));
        // Unlike the drag pages no overlap is allowed here; dials that only share an edge still
        // pass.
        for (std::size_t b = a + 1; b < dials.size(); ++b) EXPECT_FALSE(dials[a].intersects(dials[b]));
    }
    ShellScreen& s = shell->screen();
    // One lamp for each question: the first eighteen show and the nineteenth stays hidden.
    for (std::size_t m = 0; m < 18; ++m) EXPECT_TRUE(s.markers[m].root->isVisible());
    EXPECT_FALSE(s.markers[18].root->isVisible());
    EXPECT_FALSE(s.btn_tips->isVisible());
}

TEST_F(SpokenTimes, HoveringAClockShowsNothingAndWrongAnswersLightNoLampButTickTheRightClock) {
    const QuizIcon& right = answer();
    const QuizIcon& wrong = anotherThan(*quiz, right);
    const auto& items = std::get<SoundQuiz>(lessons().at(u("7_5_18"))[3]).items;
    // `right` refers to an element of icons() itself, so its distance from the start is the
    // question's index. A copy of the icon would break this sum.
    const QString asked = u("assets/") + items[std::size_t(&right - quiz->icons().data())].file;
    stage.pointerMove(wrong.ik_ram->stageBounds().center());
    clock.run(0.1);
    EXPECT_EQ(wrong.ik_over->opacity(), 0);
    ShellScreen& s = shell->screen();
    // Three misses in a row, to show that repeated errors bring up neither the wrong-answer
    // display nor the hint button.
    for (int round = 0; round < 3; ++round) {
        // Each call to heard() empties the list, so the next one reports only the sounds made
        // since.
        heard();
        learner->tap(*wrong.ik_ram);
        EXPECT_TRUE(heard().contains(u("assets/wrong.mp3")));
        EXPECT_TRUE(wrong.ik_error->isVisible());
        EXPECT_TRUE(right.ik_correct->isVisible());
        EXPECT_FALSE(s.mc_wrongs->isVisible());
        EXPECT_FALSE(s.btn_tips->isVisible());
        learner->tap(*right.ik_ram);  // in the pause: nothing
        EXPECT_FALSE(s.markers[0].filled->isVisible());
        heard();
        // Just past the pause after an answer. The list was emptied right before, so the repeated
        // question must be the only sound in it.
        clock.run(2.05);
        EXPECT_FALSE(wrong.ik_error->isVisible());
        EXPECT_FALSE(right.ik_correct->isVisible());
        EXPECT_EQ(heard(), QStringList{asked});  // the same question again
    }
    EXPECT_EQ(lesson()->currentPage(), 4);
}

TEST_F(SpokenTimes, TheTrophyAndTheBarComeAtTheEighteenthRightAnswerOnly) {
    for (int q = 0; q < 18; ++q) {
        EXPECT_FALSE(navi()) << q;
        EXPECT_FALSE(shell->screen().pokal->isVisible()) << q;
        // Fetched anew each round, because a right answer moves the quiz on to another clock.
        const QuizIcon& right = answer();
        learner->tap(*right.ik_ram);
        // Nothing follows the eighteenth answer, so the pause is checked only after the first
        // seventeen.
        if (q < 17) {
            learner->tap(*right.ik_ram);  // a second click in the pause awards nothing
            clock.run(0.8);
            // The lamp after the one just earned: at q = 0 lamp 0 was won, and a double award
            // would light lamp 1. The last round here, q = 16, looks at index 17.
            EXPECT_FALSE(shell->screen().markers[std::size_t(q) + 1].filled->isVisible());
            // Together with the 0.8 above this is 2.05 seconds, enough for the pause to end and
            // the next question to begin.
            clock.run(1.25);
        }
    }
    clock.run(1);
    EXPECT_TRUE(navi());
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    // Drops the sounds of the finish, so that the check below concerns the extra tap alone.
    heard();
    learner->tap(*quiz->icons()[0].ik_ram);
    clock.run(3);
    EXPECT_TRUE(heard().isEmpty());  // the clocks take no click any more
}

}  // namespace
}  // namespace tid::test
