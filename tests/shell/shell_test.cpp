#include <QTemporaryDir>

#include "platform/utf8.h"
#include "shell/menu/menu_texts.h"
#include "tests/harness.h"
#include "tests/platform/gated_reads.h"

namespace tid::test {
namespace {

using Shell_ = ShellHarness;

/// The accordion's chapter rows, top first.
std::vector<Node*> chapterRows(ShellScreen& s) {
    // Chapter rows are told from the accordion's other children by their empty name. The sort by
    // height makes the index follow the list: rows[2] is chapter 3. The result is empty as long as
    // no list has been taken in.
    std::vector<Node*> rows;
    for (Node* n : s.myAcc->childNodes())
        if (n->name().isEmpty()) rows.push_back(n);
    std::sort(rows.begin(), rows.end(), [](Node* a, Node* b) { return a->y() < b->y(); });
    return rows;
}

/// The accordion's part row for an address, or null.
Node* partRow(ShellScreen& s, const QString& address) {
    // Part rows hang under their chapter's row, hence the two levels. A row is found even when its
    // chapter is closed, so a test that cares must ask whether it is shown.
    for (Node* c : s.myAcc->childNodes())
        for (Node* r : c->childNodes())
            if (r->name() == address) return r;
    return nullptr;
}

/// A chapter list of `chapters` chapters with `parts` parts each; the first part is the main menu.
QByteArray generatedList(int chapters, int parts) {
    // Chapter 1 starts with the menu's file, and every other part names the same lesson file, so a
    // list of any size needs no more modules than the usual ones.
    QByteArray xml = "<edu>";
    for (int k = 0; k < chapters; ++k) {
        xml += "<kap namn='k" + QByteArray::number(k + 1) + "'>";
        for (int p = 0; p < parts; ++p)
            xml += k == 0 && p == 0 ? "<part><namn>huvudmeny</namn><src>meny.tid</src></part>"
                                    : "<part><namn>modell</namn><src>7_2_1.tid</src></part>";
        xml += "</kap>";
    }
    return xml + "</edu>";
}

/// The texts shown on a screen object, top first.
QStringList shownTexts(Node& n) {
    std::vector<Text*> texts;
    // A lambda cannot call itself by name, so the recursion goes through a std::function.
    std::function<void(Node&)> walk = [&](Node& at) {
        for (Node* c : at.childNodes()) {
            // Skipping a hidden node skips its whole subtree as well.
            if (!c->isVisible()) continue;
            if (auto* t = dynamic_cast<Text*>(c)) texts.push_back(t);
            walk(*c);
        }
    };
    walk(n);
    // The heights compared are those within each text's own parent. Texts at equal height keep the
    // order of the walk, which is why the sort is stable.
    std::stable_sort(texts.begin(), texts.end(), [](Text* a, Text* b) { return a->y() < b->y(); });
    QStringList out;
    for (Text* t : texts) out << t->text();
    return out;
}

void writeList(const QTemporaryDir& dir, const QByteArray& xml) {
    QFile f(dir.filePath(QStringLiteral("parts.xml")));
    // ASSERT returns from this helper alone; the calling test goes on. The file is closed, and so
    // written out, when f goes out of scope, before the caller starts a shell on it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
}

// Uses start() rather than startAndSettle(), since the first second is what it looks at.
TEST_F(Shell_, StartUpShowsTheCountdownAndSkipButtonsThenOpensTheMenu) {
    start();
    ShellScreen& s = shell->screen();
    EXPECT_EQ(s.txt_procent->text(), QStringLiteral("100"));
    EXPECT_TRUE(shown(*s.btn_secret));
    EXPECT_TRUE(shown(*s.btn_secretback));
    EXPECT_TRUE(shown(*s.mc_loadingedu));
    EXPECT_EQ(stage.pick(s.btn_secret->stageBounds().center()),
              s.btn_secret);  // not under the loading screen
    EXPECT_FALSE(s.mc_navi->isVisible());
    clock.run(0.99);
    EXPECT_EQ(s.txt_procent->text(), QStringLiteral("100"));
    // The clock now stands at 1.01 s, just past the first tick of the countdown.
    clock.run(0.02);
    EXPECT_EQ(s.txt_procent->text(), QStringLiteral("99"));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(at(), QStringLiteral("1.1"));
    EXPECT_FALSE(s.notepad->isVisible());
    EXPECT_FALSE(s.btn_backkap->isVisible());
    clock.run(1);
    EXPECT_FALSE(s.mc_loadingedu->isVisible());
    // About 102 s have now run, more than the 100 ticks there are, so this also shows that the
    // count stops at 0 and does not go negative.
    clock.run(100);
    EXPECT_EQ(s.txt_procent->text(), QStringLiteral("0"));
    EXPECT_EQ(s.timern->currentFrame(), 1);
}

TEST_F(Shell_, RoutesBetweenPartsFollowTheChapterList) {
    startAndSettle();
    struct Step {
        const char* how;
        const char* to;
    };
    // next on the menu, back to the menu, back around to the last chapter, next around to the menu, ...
    const Step road[] = {{"next", "1.2"}, {"back", "1.1"},       {"back", "10.1"}, {"jump 3.1", "3.1"},
                         {"back", "2.2"}, {"jump 10.1", "10.1"}, {"next", "10.1"}, {"next", "10.1"},
                         {"next", "1.1"}, {"jump 3.4", "3.4"},   {"next", "3.4"},  {"next", "3.4"},
                         {"next", "4.1"}};
    for (const auto& step : road) {
        const std::string how = step.how;
        if (how == "next") next();
        if (how == "back") back();
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the step begins with "jump "; substr(5) then leaves the address, such as "3.1".
        if (how.rfind("jump ", 0) == 0) shell->jumpFromChild(QString::fromStdString(how.substr(5)));
        clock.run(0.1);
        EXPECT_EQ(at().toStdString(), step.to) << "after " << how;
        ASSERT_NE(shell->module(), nullptr) << "after " << how;
    }
}

TEST_F(Shell_, NextMovesThroughPagesThenToTheNextPartWithItsSound) {
    startAndSettle();
    shell->jumpFromChild(QStringLiteral("9.2"));
    clock.run(0.1);
    ASSERT_EQ(standIn()->name(), QStringLiteral("7_6_6"));
    ShellScreen& s = shell->screen();
    // The 2 is the part's place in its chapter, as in 9.2, not the page: the counter reads the
    // same after the page has turned, while the title does change to frame 2.
    EXPECT_EQ(s.mc_counter_txt->text(), QStringLiteral("2/3"));
    EXPECT_NEAR(s.gr_progress->scaleX(), 2.0 / 3, 1e-9);
    EXPECT_TRUE(s.notepad->isVisible());
    EXPECT_TRUE(s.btn_backkap->isVisible());
    // Drops the sounds heard so far, so that the comparison below covers these three presses
    // alone. Two of them turn pages without the next-part sound; the third changes the part and
    // plays it.
    heard();
    next();
    EXPECT_EQ(standIn()->currentPage(), 2);
    EXPECT_EQ(s.mc_counter_txt->text(), QStringLiteral("2/3"));
    EXPECT_EQ(s.txt_title->text(), QStringLiteral("7_6_6.tid -Frame:2"));
    next();
    next();
    EXPECT_EQ(at(), QStringLiteral("9.3"));
    EXPECT_EQ(heard(), QStringList{QStringLiteral(":/sounds/next.mp3")});
}

// Two presses bring 3.1 to its third and last page, where going forward opens a part. The clock
// stands still between the two calls, so the second comes while 3.2 is still awaited.
TEST_F(Shell_, TwoQuickNextsOnALastPageOpenTwoPartsAndOnlyTheLastArrives) {
    startAndSettle();
    shell->jumpFromChild(QStringLiteral("3.1"));
    clock.run(0.1);
    next();
    next();
    heard();
    shell->goForward();  // opens 3.2; its module has not arrived yet
    shell->goForward();  // so this opens 3.3, without the next-part sound
    EXPECT_EQ(heard(), QStringList{QStringLiteral(":/sounds/next.mp3")});
    clock.run(0.1);
    EXPECT_EQ(at(), QStringLiteral("3.3"));
    EXPECT_EQ(standIn()->name(), QStringLiteral("7_4_6"));
    clock.run(0.1);
    EXPECT_EQ(StandIn::alive(), 1);
}

// The jump to 3.1 shows Col1 again because it opens a chapter's first part. The three steps on to
// 3.4 then show Col2, Col3 and Col4, and the last call comes round to Col1. The clock must not run
// between an opening and its reading, or the clip would have left the label's frame.
TEST_F(Shell_, BackgroundTransitionsCycleAcrossPartsAndRestartOnAChaptersFirstPart) {
    startAndSettle();
    std::vector<int> labels;
    auto label = [&] { labels.push_back(shell->screen().bg_transitions->currentFrame()); };
    // The frame is read at the moment of opening, before the clip moves on.
    labels.push_back(int(TransitionLabel::Col1));
    shell->jumpFromChild(QStringLiteral("3.1"));
    label();
    for (int i = 0; i < 3; ++i) {
        shell->indexCounter(true);
        label();
    }
    shell->gotoMyFirstFrame();
    label();
    using T = TransitionLabel;
    EXPECT_EQ(labels, (std::vector<int>{int(T::Col1), int(T::Col1), int(T::Col2), int(T::Col3), int(T::Col4),
                                        int(T::Col1)}));
}

TEST_F(Shell_, AwardsFillMarkersLaterPlayTheTrophyAtOnceAndStopTheCountdownForGood) {
    startAndSettle();
    shell->jumpFromChild(QStringLiteral("3.1"));
    clock.run(0.5);
    ShellScreen& s = shell->screen();
    // Five points show markers 0 to 4; the remaining ones of the thirty stay hidden.
    shell->showPoints(5);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(s.markers[i].root->isVisible(), i < 5) << i;
    const double lampsAt5 = s.mc_wrongs->x();
    shell->showPoints(12);
    // The lamps keep the place they had for five points, although the row has grown to twelve.
    EXPECT_EQ(s.mc_wrongs->x(), lampsAt5);
    heard();
    // The award equals the points on show, which makes the row full and starts the trophy. Sound
    // and trophy come with the call itself, while the markers fill after a delay.
    shell->f_correct(12);
    EXPECT_EQ(heard(), QStringList{QStringLiteral("assets/correct_v2.mp3")});
    EXPECT_TRUE(s.pokal->isVisible());
    EXPECT_TRUE(s.pokal->isPlaying());
    EXPECT_FALSE(s.markers[0].filled->isVisible());
    const QString count = s.txt_procent->text();
    clock.run(0.75);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(s.markers[i].filled->isVisible()) << i;
    EXPECT_FALSE(s.markers[12].filled->isVisible());
    clock.run(5);
    EXPECT_EQ(s.txt_procent->text(), count);
    EXPECT_FALSE(s.pokal->isVisible());  // one play, then hidden
    // Three of twelve is short of a full row. The page is left 0.2 s later, before the fill is
    // due, and the full second after that gives a fill that was not cancelled the time to show.
    shell->f_correct(3);
    clock.run(0.2);
    next();  // leaving the page drops the pending fill
    clock.run(1);
    EXPECT_FALSE(s.markers[0].filled->isVisible());
    EXPECT_FALSE(s.mc_points->isVisible());
}

TEST_F(Shell_, AFullRowOfThirtyFillsEveryMarkerAndPlaysTheTrophy) {
    startAndSettle();
    ShellScreen& s = shell->screen();
    shell->showPoints(30);
    for (int k = 1; k <= 30; ++k) {
        shell->f_correct(k);
        // Read straight after the award, before the clock runs: the trophy must not start at 29
        // and must start at 30.
        EXPECT_EQ(s.pokal->isPlaying(), k == 30) << k;
        clock.run(0.75);
        for (int i = 0; i < 30; ++i) ASSERT_EQ(s.markers[i].filled->isVisible(), i < k) << k << " " << i;
    }
    EXPECT_TRUE(s.pokal->isVisible());
}

TEST_F(Shell_, TwoAwardsInsideTheDelayBothFillToTheLaterCount) {
    startAndSettle();
    shell->showPoints(10);
    shell->f_correct(1);
    clock.run(0.3);
    shell->f_correct(2);
    // The first award is now 0.75 s old and the second 0.45 s. The first one's fill has reached
    // marker 1, the second marker, so it uses the count at the time it runs, not the count it was
    // scheduled with.
    clock.run(0.45);  // the first fill
    EXPECT_TRUE(shell->screen().markers[1].filled->isVisible());
    EXPECT_FALSE(shell->screen().pokal->isVisible());
}

TEST_F(Shell_, TheFirstAwardFreezesTheCountdownAndShowsTheFeedbackWhateverPageFollows) {
    // Left within the award's delay: by next (a page change), back (a part change), the menu button.
    for (const char* route : {"next", "back", "menu"}) {
        startAndSettle();
        shell->jumpFromChild(QStringLiteral("3.1"));
        clock.run(0.3);
        ShellScreen& s = shell->screen();
        shell->showPoints(5);
        shell->f_correct(1);
        clock.run(0.2);
        const std::string how = route;
        if (how == "next") next();
        if (how == "back") back();
        if (how == "menu") tap(*s.btn_backkap);
        // Only 0.2 s have passed since the award, so the feedback is still to come. It plays by
        // 0.7 s even though the page is gone: unlike the marker fill, it does not end with the
        // page.
        EXPECT_FALSE(s.wheelfeed->isPlaying()) << route;
        clock.run(0.5);
        EXPECT_TRUE(s.wheelfeed->isPlaying()) << route;
        const QString count = s.txt_procent->text();
        // Guards the checks that follow: a countdown still at 100 would seem frozen even if it had
        // not begun.
        EXPECT_NE(count, QStringLiteral("100")) << route;
        clock.run(10);
        EXPECT_EQ(s.txt_procent->text(), count) << route;
        // The shell's own number must agree with the text on the screen, not just stand still.
        EXPECT_EQ(shell->countdown(), count.toInt()) << route;
        // The fill belonged to the page that was left.
        shell->showPoints(5);
        EXPECT_FALSE(s.markers[0].filled->isVisible()) << route;
        // The freeze lasts as long as the shell, so each route needs a new one whose countdown
        // still runs and which has had no award.
        shell.reset();
    }
}

TEST_F(Shell_, LampsLightOneThenTwoAndTheSegmentReopensThePartAtPageOne) {
    startAndSettle();
    shell->jumpFromChild(QStringLiteral("3.2"));
    clock.run(0.1);
    next();
    ASSERT_EQ(standIn()->currentPage(), 2);
    ShellScreen& s = shell->screen();
    shell->showPoints(10);
    shell->showWrongs();
    shell->mc_wrongs().light(1);
    // A lamp is lit by hiding its dim cover, so a hidden dim means on.
    EXPECT_FALSE(s.err1.dim->isVisible());
    EXPECT_TRUE(s.err2.dim->isVisible());
    shell->mc_wrongs().light(2);
    shell->mc_wrongs().play(WrongSegment::Pulse3);
    clock.run(3);
    // Starts the segment over after 3 s. At 3.5 s into the new run, 6.5 s after the first start,
    // the part is still on page 2; without the restart it would have been reopened by then. One
    // second later, at 4.5 s, the end has come and the part is back on page 1.
    shell->mc_wrongs().play(WrongSegment::Pulse3);  // restarts the segment
    clock.run(3.5);
    EXPECT_EQ(standIn()->currentPage(), 2);
    clock.run(1);
    EXPECT_EQ(at(), QStringLiteral("3.2"));
    EXPECT_EQ(standIn()->currentPage(), 1);
    EXPECT_FALSE(s.mc_wrongs->isVisible());
    EXPECT_FALSE(s.mc_points->isVisible());
    // The lamps' parent is hidden by now, so each cover is asked whether it is visible relative to
    // that parent; isVisible() would be false whatever the cover's own state.
    EXPECT_TRUE(s.err1.dim->isVisibleTo(s.mc_wrongs));
    EXPECT_TRUE(s.err2.dim->isVisibleTo(s.mc_wrongs));
}

// Points and lamps belong to the part that gave them: a part opened from the menu, the chapter list or a
// lesson's jump shows none of them.
TEST_F(Shell_, APartOpenedAnyWayShowsNoPointsOrLampsFromTheOneBefore) {
    startAndSettle();
    ShellScreen& s = shell->screen();
    const char* routes[] = {"back to the menu", "chapter list", "jump"};
    for (const std::string route : routes) {
        shell->jumpFromChild(QStringLiteral("3.2"));
        clock.run(0.5);
        shell->showPoints(10);
        shell->f_correct(4);
        shell->showWrongs();
        shell->mc_wrongs().light(1);
        // Gives the award's delayed fill time to arrive. The two ASSERTs then make sure that there
        // is something to clear, since otherwise the checks after the route would pass without
        // proving anything.
        clock.run(1);
        ASSERT_TRUE(s.mc_points->isVisible());
        ASSERT_TRUE(s.markers[0].filled->isVisible());
        if (route == "back to the menu") {
            tap(*s.btn_backkap);
        } else if (route == "chapter list") {
            tap(*s.btn_meny);
            // The accordion needs this time to slide in before its rows can be pressed.
            clock.run(0.6);
            // Index 8 is chapter 9; its part rows can be pressed once the chapter is open.
            tap(*chapterRows(s)[8]);
            Node* part = partRow(s, QStringLiteral("9.1"));
            ASSERT_NE(part, nullptr);
            tap(*part);
        } else {
            shell->jumpFromChild(QStringLiteral("9.1"));
        }
        clock.run(1);
        EXPECT_FALSE(s.mc_points->isVisible()) << route;
        EXPECT_FALSE(s.markers[0].filled->isVisible()) << route;
        EXPECT_FALSE(s.pokal->isVisible()) << route;
        EXPECT_FALSE(s.mc_wrongs->isVisible()) << route;
        // As above, the cover is asked relative to its hidden parent. It must be back, or the lamp
        // would still be lit the next time the lamps are shown.
        EXPECT_TRUE(s.err1.dim->isVisibleTo(s.mc_wrongs)) << route;
    }
}

TEST_F(Shell_, TheOtherStopsGoBackOneOrTwoParts) {
    startAndSettle();
    struct Case {
        const char* from;
        int frame;  // the frame the indicator plays from, just before its stop
        const char* to;
    };
    // From frame 104 the stop goes back one part, 3.2 to 3.1; from frame 200 it goes back two, 3.2
    // to 2.2 by way of 3.1. The cases from 1.2 cross the start of the list, where two parts back
    // is 10.1.
    for (const Case& c : {Case{"3.2", 104, "3.1"}, Case{"3.2", 200, "2.2"}, Case{"1.2", 104, "1.1"},
                          Case{"1.2", 200, "10.1"}}) {
        shell->jumpFromChild(QString::fromLatin1(c.from));
        clock.run(0.1);
        // Entering just before the stop saves playing the whole segment, so 0.2 s is enough to
        // reach it.
        shell->screen().mc_wrongs->gotoAndPlay(c.frame);
        clock.run(0.2);
        EXPECT_EQ(at().toStdString(), c.to) << c.from << " from frame " << c.frame;
        EXPECT_TRUE(shell->screen().btn_backkap->isVisible());
    }
}

TEST_F(Shell_, LeavingThePageEndsARunningSegment) {
    startAndSettle();
    shell->jumpFromChild(QStringLiteral("3.2"));
    clock.run(0.1);
    shell->mc_wrongs().play(WrongSegment::Pulse3);
    next();
    // Ten seconds is longer than the segment takes. Had it gone on running, its end would have
    // reopened the part and put it back on page 1.
    clock.run(10);
    EXPECT_EQ(standIn()->currentPage(), 2);
}

TEST_F(Shell_, TheHintButtonRunsOnlyTheLatestLiveHintAndHidesAtEveryPartOpening) {
    startAndSettle();
    shell->jumpFromChild(QStringLiteral("3.1"));
    clock.run(0.1);
    ShellScreen& s = shell->screen();
    EXPECT_FALSE(s.btn_tips->isVisible());
    int first = 0, second = 0;
    // The owners serve only as signs of life: a hint may run as long as its owner exists.
    auto owner1 = std::make_shared<int>(0);
    auto owner2 = std::make_shared<int>(0);
    shell->btn_tips().show(owner1, [&] { ++first; });
    shell->btn_tips().show(owner2, [&] { ++second; });
    tap(*s.btn_tips_bg);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Drops the last reference the test holds. If the shell held an owning pointer of its own, the
    // hint would still count as live and the next press would raise second to 2.
    owner2.reset();
    tap(*s.btn_tips_bg);
    EXPECT_EQ(second, 1);
    shell->indexCounter(true);
    EXPECT_FALSE(s.btn_tips->isVisible());
}

TEST_F(Shell_, HoverLooksComeAndGo) {
    startAndSettle();
    ShellScreen& s = shell->screen();
    shell->jumpFromChild(QStringLiteral("3.1"));
    clock.run(0.1);
    // The bar stays hidden on a page that is not finished, so it has to be shown before the
    // pointer can find its next button.
    shell->showNavi();
    // This owner is gone as soon as the statement ends. The button stays in view all the same, and
    // its look under the pointer does not depend on a live hint.
    shell->btn_tips().show(std::make_shared<int>(0), [] {});
    const QPointF nextAt = s.mc_gonext.bg->stageBounds().center();
    stage.pointerMove(nextAt);
    EXPECT_TRUE(s.mc_gonext.playstate2->isVisible());
    EXPECT_FALSE(s.mc_gonext.playstate1->isVisible());
    // A point clear of the buttons, used to end each hover.
    stage.pointerMove({400, 700});
    EXPECT_TRUE(s.mc_gonext.playstate1->isVisible());
    stage.pointerMove(s.btn_tips_bg->stageBounds().center());
    EXPECT_EQ(s.btn_tips->currentFrame(), 2);
    stage.pointerMove({400, 700});
    EXPECT_EQ(s.btn_tips->currentFrame(), 1);
    stage.pointerMove(s.btn_backkap->stageBounds().center());
    EXPECT_FALSE(s.kap_ikon->isVisible());
    stage.pointerMove({400, 700});
    EXPECT_TRUE(s.kap_ikon->isVisible());
}

TEST_F(Shell_, OnlyTheCodesLettersCountTowardTheKeySequence) {
    startAndSettle();
    const QString code = CourseShell::accessCode();
    EXPECT_EQ(code.size(), 4);
    stage.keyUp(Qt::Key_Return);
    // Qt numbers its letter keys in alphabetical order, so the distance from 'a' gives the key:
    // 'c' is Key_A + 2, Key_C. This holds for lower-case letters a to z.
    for (QChar c : code) stage.keyUp(Qt::Key_A + (c.unicode() - 'a'));
    // The skip buttons were shown from the start and stay shown.
    EXPECT_TRUE(shell->screen().btn_secret->isVisible());
}

TEST_F(Shell_, ASkipButtonLeavesAnUnfinishedPageWithTheBarStillHidden) {
    startAndSettle();
    shell->jumpFromChild(QStringLiteral("3.1"));
    clock.run(0.5);
    next();
    EXPECT_EQ(standIn()->currentPage(), 2);
    EXPECT_FALSE(shell->screen().mc_navi->isVisible());
    // The press has to reach the lesson's own button, so nothing of the shell may lie over the
    // page after the skip.
    tap(*standIn()->button);
    EXPECT_EQ(standIn()->presses, 1);
}

TEST_F(Shell_, AtStartUpTheAccordionSlidesOutOfSightUnseen) {
    start();
    ShellScreen& s = shell->screen();
    // The 800 by 1280 stage without its top 170 units, the band in which rows may still show.
    const QRectF belowBand(0, 170, 800, 1280 - 170);
    for (int frame = 0; frame < 90; ++frame) {
        // Steps one frame at a time through 1.5 s, so that a row which flashes up for a single
        // frame is caught. The rows are collected anew in each step because there are none until
        // the list has been read.
        clock.advance(1.0 / 60);
        for (Node* r : chapterRows(s))
            EXPECT_FALSE(shown(*r) && r->stageBounds().intersects(belowBand))
                << "a chapter row shows at frame " << frame;
    }
    EXPECT_FALSE(shell->menuShown());
    // Shows that the rows did come into being; with none, the loop above would have had nothing to
    // check.
    ASSERT_EQ(chapterRows(s).size(), 10u);
    tap(*s.btn_meny);
    clock.run(0.6);
    EXPECT_TRUE(chapterRows(s).front()->isVisible());
    EXPECT_EQ(stage.pick(chapterRows(s).front()->stageBounds().center()), chapterRows(s).front());
}

TEST_F(Shell_, TheAccordionOpensOneChapterAtATimeAndOpensParts) {
    startAndSettle();
    ShellScreen& s = shell->screen();
    tap(*s.btn_meny);
    clock.run(0.6);
    EXPECT_TRUE(shell->menuShown());
    // The accordion moves vertically: it rests at 35 when in and above 0, out of sight, when out.
    EXPECT_DOUBLE_EQ(s.myAcc->y(), 35);
    EXPECT_DOUBLE_EQ(s.myAcc->x(), -800);
    const auto before = chapterRows(s);
    ASSERT_EQ(before.size(), 10u);
    const double y4 = before[3]->y();
    tap(*before[2]);  // chapter 3
    // Opening chapter 3 pushes the row of chapter 4 down by more than 150 units to make room for
    // the part rows.
    EXPECT_GT(before[3]->y(), y4 + 150);
    tap(*before[2]);
    EXPECT_EQ(before[3]->y(), y4);
    tap(*before[2]);
    tap(*before[8]);  // chapter 9 closes chapter 3
    // Chapter 9 lies below chapter 4, so its opening does not move this row. The return to y4
    // comes from the closing of chapter 3.
    EXPECT_EQ(before[3]->y(), y4);
    Node* part = partRow(s, QStringLiteral("9.2"));
    ASSERT_NE(part, nullptr);
    tap(*part);
    clock.run(0.6);
    EXPECT_EQ(at(), QStringLiteral("9.2"));
    EXPECT_FALSE(shell->menuShown());
    EXPECT_LT(s.myAcc->y(), 0);
    // Slid out, no row takes a press anywhere on the stage.
    for (Node* r : before) {
        // Cuts the row down to what lies on the stage. A row wholly outside leaves an empty
        // rectangle, which has no point to press.
        const QRectF b = r->stageBounds() & QRectF(0, 0, 800, 1280);
        if (!b.isEmpty()) {
            EXPECT_NE(stage.pick(b.center()), r);
        }
    }
}

// A part row names the main menu or numbers the lesson among its chapter's lessons; the parts' kind
// ("modell") stays in the list, where the shell reads it, and is never shown.
TEST_F(Shell_, EachPartRowSaysWhichPartOfItsChapterItOpens) {
    startAndSettle();
    ShellScreen& s = shell->screen();
    tap(*s.btn_meny);
    clock.run(0.6);
    const auto chapters = chapterRows(s);
    // The menu is not counted as a lesson: 1.2 is chapter 1's second part but reads "Del 1",
    // whereas in chapter 3, which has no menu, 3.1 is "Del 1".
    const std::pair<QString, QString> rows[] = {{"1.1", "Huvudmeny"}, {"1.2", "Del 1"}, {"3.1", "Del 1"},
                                                {"3.4", "Del 4"},     {"6.1", "Del 1"}, {"6.2", "Del 2"}};
    int open = 0;
    for (const auto& [address, text] : rows) {
        const int chapter = PartAddress::parse(address)->chapter;
        // A press on an open chapter would close it, so rows of the same chapter, such as 1.1 and
        // 1.2, must share one press. Zero stands for no chapter open yet.
        if (chapter != open) tap(*chapters[chapter - 1]);  // opens it and closes the one before
        open = chapter;
        Node* row = partRow(s, address);
        ASSERT_NE(row, nullptr) << address.toStdString();
        EXPECT_EQ(shownTexts(*row), QStringList{text}) << address.toStdString();
    }
    for (const ChapterEntry& c : shell->chapters())
        for (const PartEntry& p : c.parts) {
            if (p.src != QStringLiteral("meny.tid")) {
                EXPECT_EQ(p.namn, QStringLiteral("modell")) << p.src.toStdString();
            }
        }
}

TEST_F(Shell_, WithTheAccordionInTheSkipButtonsAndItsRowsAllWork) {
    startAndSettle();
    shell->jumpFromChild(QStringLiteral("3.1"));
    clock.run(0.3);
    ShellScreen& s = shell->screen();
    tap(*s.btn_meny);
    clock.run(0.6);
    const auto rows = chapterRows(s);
    tap(*rows[2]);  // chapter 3 open: its part rows show too
    // Neither covers the other: every row and both skip buttons lie on the stage, on top from corner to
    // corner (but for the two units where neighbouring rows overlap).
    std::vector<Node*> targets{s.btn_secret, s.btn_secretback};
    targets.insert(targets.end(), rows.begin(), rows.end());
    // Sixteen targets in all: two skip buttons, ten chapters and the four parts of chapter 3.
    for (int p = 1; p <= 4; ++p) targets.push_back(partRow(s, QStringLiteral("3.%1").arg(p)));
    for (Node* t : targets) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(QRectF(0, 0, 800, 1280).contains(t->stageBounds())) << t->name().toStdString();
        // Tests the centre and two opposite corners, each taken 6 units inwards, which keeps the
        // points out of the strip where two rows overlap.
        for (const QPointF& p : {t->stageBounds().center(), t->stageBounds().topLeft() + QPointF(6, 6),
                                 t->stageBounds().bottomRight() - QPointF(6, 6)})
            EXPECT_EQ(stage.pick(p), t) << t->name().toStdString();
    }
    next();
    EXPECT_EQ(at(), QStringLiteral("3.1"));
    EXPECT_EQ(standIn()->currentPage(), 2);
    back();
    clock.run(0.1);
    EXPECT_EQ(at(), QStringLiteral("2.2"));
    EXPECT_TRUE(shell->menuShown());  // the skips leave the accordion where it is
    tap(*rows[8]);                    // chapter 9 closes chapter 3 and opens
    Node* part = partRow(s, QStringLiteral("9.3"));
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(shown(*part));
    // The row still exists when its chapter is closed, so it is found by its address and must be
    // hidden.
    EXPECT_FALSE(shown(*partRow(s, QStringLiteral("3.1"))));
    tap(*part);
    clock.run(0.1);
    EXPECT_EQ(at(), QStringLiteral("9.3"));
}

TEST_F(Shell_, AnUnknownModuleLeavesNavigationWorking) {
    auto modules = standIns();
    // This is the module of part 3.2. The list still names it, but the shell can no longer make
    // it.
    modules.erase(QStringLiteral("7_4_3"));
    start(std::move(modules));
    clock.run(1.5);
    shell->jumpFromChild(QStringLiteral("3.2"));
    clock.run(0.5);
    EXPECT_EQ(shell->module(), nullptr);
    EXPECT_FALSE(shell->screen().kap_holder->isVisible());
    // There is no page to turn here, so a single press goes straight on to 3.3.
    next();
    clock.run(0.1);
    EXPECT_EQ(at(), QStringLiteral("3.3"));
    EXPECT_NE(shell->module(), nullptr);
    shell->jumpFromChild(QStringLiteral("11.1"));  // an address the list lacks
    EXPECT_EQ(at(), QStringLiteral("3.3"));
}

TEST_F(Shell_, ADamagedChapterListOpensNothingAndTheScreenSaysWhy) {
    struct Case {
        QByteArray xml;  // null: no file; "dir": a folder in its place
        std::string_view reason;
        int line = 0;
    };
    const Case cases[] = {
        {{}, menu::kListMissing},
        {"dir", menu::kListUnreadable},
        {"", menu::kListEmpty},
        {"<edu><kap namn='a'><part><namn>huvudmeny</namn>", menu::kListMalformedAt, 1},
        {"<edu>\n<kap namn='a'>\n</kap></edu>", menu::kListMalformedAt, 3},
        {"<edu></edu>", menu::kListMalformed},
        {"<list><kap namn='a'><part><namn>huvudmeny</namn><src>meny.tid</src></part></kap></list>",
         menu::kListMalformedAt, 1},
        {"<edu><kap namn='a'><part><namn>huvudmeny</namn></part></kap></edu>", menu::kListMalformedAt, 1},
        {"<edu><kap namn='a'><part><namn>huvudmeny</namn><src>meny.tid</src></part></kap></edu>junk<<",
         menu::kListMalformedAt, 1},
        {generatedList(kMaxChapters + 1, 1), menu::kListTooLarge},
        {generatedList(kMaxParts / 50, 51), menu::kListTooLarge},
        {generatedList(1, kMaxParts + 1), menu::kListTooLarge},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message. The cut at 120 bytes keeps the generated lists from
        // flooding the output.
        const std::string what = c.xml.isNull() ? "no file" : c.xml.left(120).toStdString();
        // A new folder for each case, so no list is left over from the one before. It is removed
        // at the end of the round, after the shell that reads from it has been reset.
        QTemporaryDir dir;
        if (c.xml == "dir")
            QDir(dir.path()).mkdir(QStringLiteral("parts.xml"));
        else if (!c.xml.isNull())
            writeList(dir, c.xml);
        start(standIns(), dir.path());
        clock.run(2);
        ShellScreen& s = shell->screen();
        EXPECT_EQ(shell->module(), nullptr) << what;
        EXPECT_TRUE(chapterRows(s).empty()) << what;
        // The loading screen stays, saying what is wrong and where, and presses still pass through it.
        EXPECT_TRUE(shown(*s.mc_loadingedu)) << what;
        EXPECT_EQ(s.mc_loadingedu->opacity(), 1) << what;
        // The reasons without a line number have no place for one, so arg() is called only where a
        // line is given.
        const QString reason = c.line ? u(c.reason).arg(c.line) : u(c.reason);
        EXPECT_EQ(shownTexts(*s.mc_loadingedu),
                  (QStringList{u(menu::kCannotStart), reason, u(menu::kListFolder).arg(dir.path()),
                               u(menu::kShowInstaller)}))
            << what;
        // With no list there is no part to go to; both buttons must do nothing rather than open
        // something or crash.
        next();
        back();
        clock.run(0.5);
        EXPECT_EQ(shell->module(), nullptr) << what;
        shell.reset();
    }
    // Without a data folder there is no folder to name.
    start(standIns(), QString());
    clock.run(2);
    EXPECT_EQ(shownTexts(*shell->screen().mc_loadingedu),
              (QStringList{u(menu::kCannotStart), u(menu::kNoDataFolder), u(menu::kShowInstaller)}));
}

TEST_F(Shell_, TheChapterListIsReadOffTheMainThreadWhileTheLoadingScreenShows) {
    GatedReads reads;
    // Has to come before start(), because the shell asks for its list and sounds as it starts.
    audio.setLoading(Loading::InBackground, reads.reader());
    start();
    // The countdown runs and the loading screen shows while the read is held back.
    clock.run(2.5);
    ShellScreen& s = shell->screen();
    // At 2.5 s the ticks of the first and second second have passed, so the held read does not
    // hold up the clock: 100 - 2 = 98.
    EXPECT_EQ(s.txt_procent->text(), QStringLiteral("98"));
    EXPECT_TRUE(shown(*s.mc_loadingedu));
    EXPECT_EQ(shell->module(), nullptr);
    EXPECT_TRUE(chapterRows(s).empty());
    next();  // opens nothing before the list has come
    EXPECT_EQ(shell->module(), nullptr);
    reads.gate.release(4);  // the list and the shell's three sounds
    ASSERT_TRUE(waitFor([&] {
        // The read finishes in real time on another thread, while the steps that open the menu
        // wait for the test clock. Both have to move on for the module to appear, so each poll
        // also advances the clock.
        clock.advance(0.05);
        return shell->module() != nullptr;
    }));
    EXPECT_NE(menu(), nullptr);
    EXPECT_EQ(at(), QStringLiteral("1.1"));
    EXPECT_EQ(chapterRows(s).size(), 10u);
    clock.run(1.1);
    EXPECT_FALSE(s.mc_loadingedu->isVisible());

    // A shell gone before its list arrives is not called.
    GatedReads later;
    audio.setLoading(Loading::InBackground, later.reader());
    start();
    // Destroys the shell while its four reads are still held back, so their results come in with
    // nobody left to take them.
    shell.reset();
    later.gate.release(4);
    ASSERT_TRUE(waitFor([&] { return later.done == 4; }));
    // Delivers whatever the finished reads have queued for the main thread. A callback that still
    // pointed at the shell would run here or while the clock runs on.
    QCoreApplication::processEvents();
    clock.run(1);
}

TEST_F(Shell_, TheLargestListTakenIsBuiltWholeAndOpensItsLastPart) {
    QTemporaryDir dir;
    // Exactly at the limits: as many chapters as are taken, with the permitted parts shared evenly
    // among them.
    writeList(dir, generatedList(kMaxChapters, kMaxParts / kMaxChapters));
    start(standIns(), dir.path());
    clock.run(1.5);
    ASSERT_NE(menu(), nullptr);
    ShellScreen& s = shell->screen();
    const auto rows = chapterRows(s);
    ASSERT_EQ(int(rows.size()), kMaxChapters);
    // Closed rows stand 56 units apart, so n rows span n - 1 gaps; ten of them would span 504.
    EXPECT_EQ(rows.back()->y() - rows.front()->y(), (kMaxChapters - 1) * 56.0);
    const QString last = QStringLiteral("%1.%2").arg(kMaxChapters).arg(kMaxParts / kMaxChapters);
    ASSERT_NE(partRow(s, last), nullptr);
    shell->jumpFromChild(last);
    clock.run(0.1);
    EXPECT_EQ(at(), last);
    EXPECT_NO_THROW(standIn());
}

TEST_F(Shell_, WhiteSpaceInTheListMakesNoChaptersAndNamesComeFromTheFile) {
    startAndSettle();
    // Line breaks and indents between the elements are text nodes to an XML reader; counted as
    // chapters, they would make this more than ten.
    ASSERT_EQ(shell->chapters().size(), 10u);
    // The vector counts from 0, so index 2 is chapter 3, whose four parts are 3.1 to 3.4.
    EXPECT_EQ(shell->chapters()[2].namn, QString::fromUtf8("Ordningstal och datum"));
    EXPECT_EQ(shell->chapters()[2].parts.size(), 4u);
    EXPECT_EQ(shell->chapters()[0].parts[0].namn, QStringLiteral("huvudmeny"));
}

}  // namespace
}  // namespace tid::test
