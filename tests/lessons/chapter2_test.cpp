/*
 * Checks the months of part 2.1 and the seasons of part 2.2, each first played through to the
 * following part and then examined page by page. The simulated learner listens to a recording,
 * finds the card, box or tile that shows the same word or picture, and acts on it; the tests then
 * read markers, lamps, the bar and the input state. The word lists for the months serve as the
 * reference, so what is asked, shown and typed is compared with one source. Time moves only when a
 * test or the learner runs the clock, and the runs of 3.05 s carry a pick or typing page past its
 * pause to the next question.
 */
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <set>

#include "lessons/words.h"
#include "pages/letter_tiles.h"
#include "pages/listen_and_pick.h"
#include "pages/missing_letter.h"
#include "platform/utf8.h"
#include "tests/lessons/course.h"

namespace tid::test {
namespace {

class Course2 : public CourseHarness {
  protected:
    bool notepad() const { return shell->screen().notepad->isVisible(); }
    // A lamp is lit when its dim cover is hidden. Visibility is asked relative to the indicator,
    // so a cover that is out of sight only because the whole indicator is hidden does not pass for
    // a lit lamp.
    bool lampLit(const Lamp& lamp) const { return !lamp.dim->isVisibleTo(shell->screen().mc_wrongs); }
    int filledMarkers() const {
        int n = 0;
        for (const auto& m : shell->screen().markers) n += m.filled->isVisible();
        return n;
    }
    // What shows within a card of a sound board: its words, and what its pictures show.
    static QStringList onCard(const Node& n, const QRectF& card) {
        // Walks the tree depth first. A hidden node ends its branch, while one lying outside the
        // card is only left out itself and its children are still searched. The centre decides, so
        // a node that overlaps the card's edge still counts if its middle lies within.
        QStringList out;
        if (!n.isVisible()) return out;
        if (card.contains(n.stageBounds().center())) {
            if (auto* t = dynamic_cast<const Text*>(&n)) out << t->text();
            if (auto* p = dynamic_cast<const Picture*>(&n))
                out << Learner::shows(QFileInfo(p->path()).completeBaseName());
        }
        for (const Node* c : n.childNodes()) out << onCard(*c, card);
        return out;
    }
    // The card of a listen-and-pick page that shows what was heard, in a word or a picture.
    static const PickCard* cardOf(const ListenAndPickPage& page, const QString& heard) {
        // Returns the first card that matches by word or by what its picture shows, or null if
        // none does. The page keeps ownership of the card.
        for (const auto& card : page.cards()) {
            QStringList seen = Learner::textsIn(card->root());
            for (const QString& picture : Learner::picturesIn(card->root())) seen << Learner::shows(picture);
            if (seen.contains(heard)) return card.get();
        }
        return nullptr;
    }
    // The listen-and-pick page's card for what it asks now, or another one.
    const PickCard& pick(const ListenAndPickPage& page, bool right) {
        // Listening comes first, since the right card depends on the question being asked now.
        // Each call therefore waits for a recording, for up to 5 s.
        const QString heard = learner->listen(5);
        const PickCard* answer = cardOf(page, heard);
        EXPECT_NE(answer, nullptr) << "no card shows " << heard.toStdString();
        // If no card matches, the first card is returned so that the test can go on after the
        // failure is recorded.
        if (right || !answer) return answer ? *answer : *page.cards().front();
        // Takes the first card as the wrong one, or the second if the first happens to be the
        // answer.
        return answer == page.cards().front().get() ? *page.cards()[1] : *page.cards().front();
    }
};

// ---- both lessons, played from their first page to the next part ----

class Chapter2Plays : public Course2, public ::testing::WithParamInterface<const char*> {};

TEST_P(Chapter2Plays, FromItsFirstPageToTheNextPart) {
    const QString module = QString::fromLatin1(GetParam());
    const bool months = module == QStringLiteral("7_3_1");
    if (months) {
        tap(*menu()->btn[1]);  // the road into chapter 2 starts at the menu's chapter 2 button
        clock.run(0.5);
    } else {
        // The seasons are opened directly; the way from the months to them is covered by the other
        // parameter, which ends at 2.2.
        open("2.2");
    }
    ASSERT_NE(lesson(), nullptr);
    ASSERT_EQ(lesson()->name(), module);
    EXPECT_EQ(at(), months ? u("2.1") : u("2.2"));
    ASSERT_NO_FATAL_FAILURE(solveEveryPage());
    heard();
    tap(*shell->screen().mc_gonext.bg);
    EXPECT_EQ(at(), months ? u("2.2") : u("3.1"));
    EXPECT_TRUE(heard().contains(QStringLiteral(":/sounds/next.mp3")));
}

// Each module name is also the test's suffix, so a failure says which lesson broke.
INSTANTIATE_TEST_SUITE_P(Lessons, Chapter2Plays, ::testing::Values("7_3_1", "7_3_5"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// ---- the months ----

TEST_F(Course2, EachDragPageAsksThreeMonthsOnBoxesOfTheirNumberAndPictureAndLeavesNoLabelBehind) {
    open("2.1");
    EXPECT_TRUE(notepad());
    ASSERT_TRUE(learner->solvePage());
    // A multiset keeps repeats. Four pages of three months must equal the twelve exactly, so
    // asking one month twice and leaving out another would show up.
    std::multiset<QString> asked;
    for (int p = 2; p <= 5; ++p) {
        next();
        SCOPED_TRACE(testing::Message() << "page " << p);
        auto* drag = page<DragToBoxesPage>();
        ASSERT_NE(drag, nullptr);
        EXPECT_FALSE(notepad());
        ASSERT_EQ(drag->boxes().size(), 3u);
        // Box i shows the number and picture of label i's month, and the hint writes that month into it.
        tap(*shell->screen().btn_tips_bg);
        clock.run(0.6);
        for (int i = 0; i < 3; ++i) {
            const DropBox& box = drag->boxes()[i];
            ASSERT_NE(box.faceText, nullptr);
            // The number on the box counts from 1 and the list from 0: a box with 1 stands for
            // months()[0], januari.
            const words::Month& m = words::months()[box.faceText->text().toInt() - 1];
            EXPECT_EQ(Learner::picturesIn(box.slot->root()), QStringList{m.picture});
            EXPECT_EQ(Learner::textsIn(drag->labels()[i]->node()), QStringList{m.name});
            EXPECT_EQ(box.txtH->text(), m.name);
            EXPECT_DOUBLE_EQ(box.txtH->opacity(), 1);
            asked.insert(m.name);
        }
        // Every label is grabbed at least once on the way.
        ASSERT_TRUE(learner->solvePage());
    }
    std::multiset<QString> all;
    for (const auto& m : words::months()) all.insert(m.name);
    EXPECT_EQ(asked, all);

    next();
    ASSERT_NE(page<ListenAndPickPage>(), nullptr);
    EXPECT_FALSE(notepad());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    // Each month's name shows once, on its card: no label of the drag pages is left.
    const QStringList shown = Learner::textsIn(lesson()->root());
    // A count of 2 would mean that a drag label stayed behind, and 0 that a month has no card.
    for (const auto& m : words::months()) EXPECT_EQ(shown.count(m.name), 1) << m.name.toStdString();
}

TEST_F(Course2, EachMonthIsHeardOnceOnThePickPageAndThenTypedInCalendarOrderWithItsOwnGap) {
    open("2.1", 6);
    auto* pick = page<ListenAndPickPage>();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(shell->pointMaximum(), 12);
    EXPECT_FALSE(shell->screen().mc_wrongs->isVisible());
    QSet<QString> heardMonths;
    for (int k = 0; k < 12; ++k) {
        // The local variable pick hides the method of the same name, hence this->.
        const PickCard& card = this->pick(*pick, true);
        heardMonths.insert(Learner::textsIn(card.root()).value(0));
        learner->tap(card.root());
        clock.run(3.05);
    }
    // Twelve questions and twelve different months: none came twice.
    EXPECT_EQ(heardMonths.size(), 12);
    ASSERT_TRUE(navi());
    EXPECT_FALSE(lesson()->input());  // the pick page ends with its input off

    next();
    auto* gap = page<MissingLetterPage>();
    ASSERT_NE(gap, nullptr);
    // The page before left its input off, so the new page has to switch it on again or nothing
    // could be typed.
    EXPECT_TRUE(lesson()->input());
    EXPECT_FALSE(notepad());
    EXPECT_EQ(shell->pointMaximum(), 12);
    const QString first = learner->listen(1);
    EXPECT_EQ(first, u("januari"));
    // The speaker does not take taps until its mouse input is enabled, so a tap made too early
    // would be lost.
    ASSERT_TRUE(learner->waitFor([&] { return gap->speaker().bg().mouseEnabled(); }, 3));
    tap(gap->speaker().bg());  // the speaker takes the tap and says the month again
    EXPECT_EQ(learner->listen(1), first);
    // The hint now shows the missing letter, not the drag pages' answers.
    tap(*shell->screen().btn_tips_bg);
    EXPECT_EQ(gap->hint().text(), u("n"));
    clock.run(4);

    // One missing letter per month in calendar order. For januari the page shows "ja" and "uari",
    // and the n between them completes the word.
    const char* letters[] = {"n", "u", "m", "i", "j", "u", "i", "u", "m", "t", "m", "r"};
    for (int k = 0; k < 12; ++k) {
        const words::Month& m = words::months()[k];
        SCOPED_TRACE(m.name.toStdString());
        // The first month was already listened to above, before the loop.
        if (k > 0) {
            EXPECT_EQ(learner->listen(1), m.name);
        }
        EXPECT_EQ(gap->pre().text() + u(letters[k]) + gap->post().text(), m.name);
        learner->type(u(letters[k]));
        learner->pressEnter();
        // The answer is judged at Enter, before the pause to the next month has run.
        EXPECT_TRUE(gap->answeredRight(k));
        clock.run(3.05);
    }
    EXPECT_TRUE(navi());
    EXPECT_EQ(filledMarkers(), 12);
}

// ---- the seasons ----

TEST_F(Course2, TheSeasonBoardShowsTheBarAsTheLastSeasonStartsAndAnotherTapCutsItOff) {
    open("2.2");
    auto* board = page<SoundBoardPage>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(notepad());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    const auto& cards = board->cards();
    ASSERT_EQ(cards.size(), 4u);
    QStringList said;
    for (const auto& card : cards) {
        // Checked before every tap, the fourth included, so the bar can only have come with the
        // last season.
        EXPECT_FALSE(navi());
        tap(card->bgplatta());  // each while the one before still plays
        // This board keeps taking input while a season plays, which is what lets the next tap cut
        // it off.
        EXPECT_TRUE(lesson()->input());
        said << learner->says(audio.playing().value(0));
        // The card shows the season it says, in its word and its picture.
        EXPECT_EQ(onCard(lesson()->root(), card->bgplatta().stageBounds()), QStringList(2, said.back()));
    }
    EXPECT_EQ(said, (QStringList{u("vinter"), u("höst"), u("vår"), u("sommar")}));
    EXPECT_TRUE(navi());  // while summer still plays
    ASSERT_EQ(audio.playing(), QStringList{u("assets/speaker_tid_man/sommar.mp3")});
    tap(board->speakers()[0]->bg());
    EXPECT_EQ(audio.playing(), QStringList{u("assets/speaker_tid_man/vinter.mp3")});
    // Only the speaker now sounding has look 3. The one that was cut off returns to look 1, while
    // its card stays on frame 3 as already heard.
    EXPECT_EQ(board->speakers()[0]->shownLook(), 3);
    EXPECT_EQ(board->speakers()[3]->shownLook(), 1);
    EXPECT_EQ(cards[3]->platta().currentFrame(), 3);
    EXPECT_TRUE(navi());
}

TEST_F(Course2, TheSecondWrongTapOnThePickPageReopensTheSeasonsWhateverWasSolvedBetween) {
    // With four points in all, three is the most that can be solved between the two mistakes
    // without finishing the page.
    for (int between : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << between << " solved between the wrongs");
        open("2.2", 2);
        auto* pickPage = page<ListenAndPickPage>();
        ASSERT_NE(pickPage, nullptr);
        EXPECT_FALSE(notepad());
        EXPECT_TRUE(shell->screen().mc_wrongs->isVisible());
        EXPECT_EQ(shell->pointMaximum(), 4);
        learner->tap(pick(*pickPage, false).root());
        EXPECT_TRUE(lampLit(shell->screen().err1));
        EXPECT_FALSE(lampLit(shell->screen().err2));
        // Runs past the pause after the first mistake; the next pick must hear the new question
        // and not tap into the closed page.
        clock.run(3.05);
        for (int k = 0; k < between; ++k) {
            learner->tap(pick(*pickPage, true).root());
            clock.run(3.05);
        }
        learner->tap(pick(*pickPage, false).root());
        EXPECT_TRUE(lampLit(shell->screen().err2));
        EXPECT_TRUE(shell->screen().mc_wrongs->isPlaying());
        EXPECT_FALSE(lesson()->input());
        // One second in, the indicator is still playing. The sounds so far are dropped, so that
        // anything heard after the two taps would have been caused by them.
        clock.run(1);
        heard();
        learner->tap(pickPage->cards()[0]->root());  // nothing responds, and nothing more is asked
        learner->tap(pickPage->replayPair().button());
        EXPECT_TRUE(heard().isEmpty());
        clock.run(4);
        // The indicator has opened the part again, at its sound board.
        ASSERT_NE(lesson(), nullptr);
        EXPECT_EQ(lesson()->name(), u("7_3_5"));
        EXPECT_EQ(at(), u("2.2"));
        EXPECT_EQ(lesson()->currentPage(), 1);
        auto* board = page<SoundBoardPage>();
        ASSERT_NE(board, nullptr);
        // The board is a fresh one: nothing on it counts as heard, and the mistakes and points
        // from the visit before are gone.
        EXPECT_FALSE(board->started(0));
        EXPECT_FALSE(navi());
        EXPECT_FALSE(shell->screen().mc_wrongs->isVisible());
        EXPECT_EQ(filledMarkers(), 0);
        EXPECT_TRUE(lesson()->input());
    }
}

TEST_F(Course2, ThePickPageShowsTheBarWithTheFourthPointAtTheTapItself) {
    open("2.2", 2);
    auto* pickPage = page<ListenAndPickPage>();
    for (int k = 0; k < 3; ++k) {
        learner->tap(pick(*pickPage, true).root());
        // No bar after each of the first three answers, so it belongs to the fourth.
        EXPECT_FALSE(navi());
        clock.run(3.05);
    }
    learner->tap(pick(*pickPage, true).root());
    EXPECT_TRUE(navi());
    // The bar is there at the tap, but the fourth marker needs a moment to fill.
    clock.run(0.75);
    EXPECT_EQ(filledMarkers(), 4);
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    EXPECT_FALSE(lampLit(shell->screen().err1));
}

TEST_F(Course2, TheSeasonWordsComeInANewOrderAtEachVisitEachUnderItsOwnPicture) {
    // Collects the distinct word orders of four visits. An order may recur, as long as at least
    // two different ones turn up.
    std::set<QStringList> orders;
    for (int visit = 0; visit < 4; ++visit) {
        SCOPED_TRACE(testing::Message() << "visit " << visit);
        open("2.2", 3);
        auto* tiles = page<LetterTilesPage>();
        ASSERT_NE(tiles, nullptr);
        EXPECT_TRUE(shell->screen().btn_tips->isVisible());
        EXPECT_FALSE(notepad());
        QStringList order;
        for (int w = 0; w < 4; ++w) {
            ASSERT_TRUE(learner->waitFor(
                [&] {
                    // Between words the tiles may be absent or not yet ready to be grabbed. The
                    // wait ends when the pointer would show a hand over the first tile, meaning
                    // that it can be dragged.
                    return !tiles->tiles().empty() &&
                           stage.handAt(tiles->tiles().front()->node().stageBounds().center());
                },
                6));
            learner->tap(tiles->speaker().bg());
            const QString word = learner->listen(1);
            order << word;
            EXPECT_EQ(Learner::picturesIn(tiles->picture()).size(), 1);
            EXPECT_EQ(Learner::shows(Learner::picturesIn(tiles->picture()).value(0)), word);
            // Spelt on the row letter by letter.
            ASSERT_EQ(int(tiles->rowSlots().size()), int(word.size()));
            // Marks the tiles already laid. In "sommar" the second m must take another tile than
            // the first, or the same tile would be pulled off its slot again.
            std::vector<bool> used(tiles->tiles().size());
            for (int i = 0; i < word.size(); ++i) {
                int k = 0;
                while (k < int(used.size()) &&
                       (used[k] || Learner::textsIn(tiles->tiles()[k]->node()).value(0) != word.mid(i, 1)))
                    ++k;
                ASSERT_LT(k, int(used.size())) << "no tile " << word.mid(i, 1).toStdString();
                used[k] = true;
                learner->drag(tiles->tiles()[k]->node(),
                              tiles->rowSlots()[i].slot->root().stageBounds().center());
            }
            ASSERT_TRUE(tiles->okButton().isVisible());
            learner->tap(tiles->okButton().root());
            EXPECT_TRUE(tiles->frameRight());
        }
        EXPECT_TRUE(navi());
        QStringList sorted = order;
        sorted.sort();
        // QString sorts by character code, where å comes after i, so vinter precedes vår.
        EXPECT_EQ(sorted, (QStringList{u("höst"), u("sommar"), u("vinter"), u("vår")}));
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
}

}  // namespace
}  // namespace tid::test
