/*
 * Runs the word-to-picture page on a stepped clock and checks when things appear, how a dragged
 * card is judged over the picture, and what follows a right or a wrong drop. Six weekday questions
 * are built here; each has its right word on card 0, whose place in the column varies. Tests speak
 * in seconds since the question began: t0 marks that start, at() runs the clock forward to a
 * moment, and answer() moves t0 on to the next question. hold() and drop() do the dragging and use
 * time of their own, six frames and seven.
 */
#include <QSet>

#include "pages/page_kinds.h"
#include "pages/word_to_picture.h"
#include "platform/utf8.h"
#include "tests/harness.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

const QStringList& weekdays() {
    static const QStringList days = u("måndag tisdag onsdag torsdag fredag lördag söndag").split(u(" "));
    return days;
}

QString day(int n) { return weekdays()[n - 1]; }

QString recordingOf(int n) {
    // Recording names are spelled with plain letters: day 7, söndag, gives
    // speaker_tid_man/sondag.mp3. In the weekday names å and ö are the only letters that need
    // replacing.
    return u("speaker_tid_man/") + day(n).replace(u("å"), u("a")).replace(u("ö"), u("o")) + u(".mp3");
}

// Six weekdays out of the week's order, each with two other days and its picture: the week with the day
// marked.
std::vector<PictureQuestion> days() {
    // Each row is the asked day followed by the two wrong ones, so {5, 1, 7} asks fredag against
    // måndag and söndag and shows weekday5. Six rows make six points.
    const int asked[6][3] = {{5, 1, 7}, {1, 4, 6}, {7, 2, 5}, {2, 3, 1}, {6, 7, 4}, {4, 5, 2}};
    std::vector<PictureQuestion> out;
    for (const auto& row : asked) {
        PictureQuestion q{.word = day(row[0]),
                          .others = {day(row[1]), day(row[2])},
                          .picture = QStringLiteral("weekday%1").arg(row[0]),
                          .recording = recordingOf(row[0])};
        out.push_back(q);
    }
    return out;
}

constexpr double kFrame = 1.0 / 60;

/// The page in the shell, as part 1.2, on a stepped clock; times are counted from the question's start.
class WordToPictureTest : public ShellHarness {
  protected:
    void SetUp() override {
        ModuleRegistry modules = standIns();
        modules[u("7_2_1")] = moduleOf(u("7_2_1"), {WordToPicture{.questions = days()}});
        start(std::move(modules));
        clock.run(1.5);
        shell->jumpFromChild(u("1.2"));
        // The page is made with its module; its first question starts once the module is shown.
        for (int i = 0; i < 600 && !(page() && page()->asked() == 1); ++i) clock.advance(kFrame);
        ASSERT_NE(page(), nullptr);
        ASSERT_EQ(page()->asked(), 1);
        // Taken right after the frame in which asked() was seen to be 1, so a time given to at()
        // can be off by up to a frame, about 0.017 s.
        t0 = clock.now();
        heard();
    }
    WordToPicturePage* page() const {
        auto* m = dynamic_cast<LessonModule*>(shell->module());
        return m ? dynamic_cast<WordToPicturePage*>(m->page()) : nullptr;
    }
    /// Runs the clock to `s` seconds after the question's start.
    void at(double s) {
        // A moment already past is skipped, not reported, so the calls in a test must come in
        // rising order and allow for the time its drags have used.
        if (t0 + s > clock.now()) clock.run(t0 + s - clock.now());
    }
    Node& card(int i) const { return page()->cards()[i]->node(); }
    QString word(int i) const { return Learner::textsIn(card(i)).join(QString()); }
    QPointF picture() const { return page()->panel().stageBounds().center(); }
    bool grabbable(int i) const { return stage.handAt(card(i).stageBounds().center()); }
    QStringList pictures() const { return Learner::picturesIn(page()->panel()); }
    std::vector<double> column() const {
        std::vector<double> ys;
        for (int i = 0; i < 3; ++i) ys.push_back(card(i).y());
        return ys;
    }
    bool home(int i) const { return card(i).pos() == page()->cards()[i]->home(); }
    // Grabs a card at its centre and moves it over a few frames, without letting go.
    void hold(int i, QPointF to) {
        const QPointF from = card(i).stageBounds().center();
        stage.pointerMove(from);
        stage.pointerDown(from);
        for (int s = 1; s <= 6; ++s) {
            stage.pointerMove(from + (to - from) * (s / 6.0));
            clock.advance(kFrame);
        }
    }
    void drop(int i, QPointF to) {
        hold(i, to);
        stage.pointerUp(to);
        clock.advance(kFrame);
    }
    /// Answers the current question right at `s` and returns when the next one has started.
    void answer(double s = 2.5) {
        at(s);
        // Card 0 carries the right word whatever its place in the column. The number is kept so
        // that the loop stops on the frame the next question starts. After the last question it
        // does not change, and the loop would give up after 600 frames, ten seconds, without
        // failing the test.
        const int q = page()->asked();
        drop(0, picture());
        for (int i = 0; i < 600 && page()->asked() == q; ++i) clock.advance(kFrame);
        t0 = clock.now();
    }
    int filledMarkers() const {
        int n = 0;
        for (const auto& m : shell->screen().markers) n += m.filled->isVisible();
        return n;
    }
    // question counts from 0, one less than asked(). Asking empties the list of sounds, so a
    // second call tells only of what was played since the first.
    bool heardWord(int question) { return heard().contains(u("assets/") + days()[question].recording); }
    Learner& learner() {
        if (!learner_) learner_ = std::make_unique<Learner>(stage, audio, *shell, u(TID_RECORDINGS));
        return *learner_;
    }

    double t0 = 0;
    std::unique_ptr<Learner> learner_;
};

TEST_F(WordToPictureTest, TheEntryHidesNotepadAndHintAndTheFirstQuestionComesInOnTime) {
    WordToPicturePage& p = *page();
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    EXPECT_EQ(shell->pointMaximum(), 6);
    EXPECT_FALSE(shell->screen().mc_navi->isVisible());
    EXPECT_EQ(p.asked(), 1);
    EXPECT_EQ((QStringList{word(0), word(1), word(2)}), (QStringList{u("fredag"), u("måndag"), u("söndag")}));
    // The panel and the speaker start hidden, the backdrop clear; the cards wait off the page.
    for (Node* n : {&p.panel(), &p.speaker().root()}) EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(p.backdrop().opacity(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(card(i).x(), -500);
    // The order in the column differs between questions, so the heights are sorted and only the
    // three places, 130 apart, are compared.
    auto ys = column();
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<double>{480, 610, 740}));

    at(0.3);
    EXPECT_TRUE(p.backdrop().isVisible());
    EXPECT_GT(p.backdrop().opacity(), 0.2);
    at(0.65);  // the right card starts first, the others 0.1 s apart
    EXPECT_GT(card(0).x(), -500);
    EXPECT_EQ(card(1).x(), -500);
    EXPECT_DOUBLE_EQ(p.backdrop().opacity(), 1);
    at(0.75);
    EXPECT_GT(card(1).x(), -500);
    EXPECT_EQ(card(2).x(), -500);
    at(0.95);
    EXPECT_FALSE(p.panel().isVisible());
    at(1.3);
    EXPECT_TRUE(p.panel().isVisible());
    EXPECT_GT(p.panel().opacity(), 0.2);
    EXPECT_LT(p.panel().opacity(), 1);
    at(1.45);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(card(i).x(), 163.5, 1e-9);
    // The checks at 1.58 and 1.62 enclose the moment, 1.6 s into the question, at which the
    // speaker appears and says the word.
    at(1.58);
    EXPECT_FALSE(p.speaker().root().isVisible());
    EXPECT_FALSE(heardWord(0));
    at(1.62);
    EXPECT_DOUBLE_EQ(p.panel().opacity(), 1);
    EXPECT_EQ(pictures(), QStringList{u("weekday5")});
    EXPECT_TRUE(p.speaker().root().isVisible());
    EXPECT_TRUE(heardWord(0));
    // The look is 3 while the word is playing, when presses are not taken, then 1 at rest and 2
    // under the pointer.
    EXPECT_EQ(p.speaker().shownLook(), 3);
    EXPECT_FALSE(p.speaker().bg().mouseEnabled());
    // No fixed time is assumed for the end of the word: the wait lasts until the speaker takes
    // presses again, with 3 as its limit.
    ASSERT_TRUE(learner().waitFor([&] { return p.speaker().bg().mouseEnabled(); }, 3));
    EXPECT_EQ(p.speaker().shownLook(), 1);
    // The speaker says the word again when pressed, and shows its hover look.
    stage.pointerMove(p.speaker().bg().stageBounds().center());
    EXPECT_EQ(p.speaker().shownLook(), 2);
    tap(p.speaker().bg());
    EXPECT_TRUE(heardWord(0));
    EXPECT_EQ(p.speaker().shownLook(), 3);
}

TEST_F(WordToPictureTest, AGrabbedCardGrowsAndShrinksBackFollowsThePointerAndStaysInItsLayer) {
    at(2);
    Node& c = card(1);
    const double z = c.zValue();
    const QPointF grip = c.stageBounds().center() + QPointF(60, 20);
    stage.pointerMove(grip);
    stage.pointerDown(grip);
    EXPECT_EQ(c.zValue(), z);  // not raised above the others
    clock.run(0.1);
    EXPECT_GT(c.scaleX(), 1.02);
    EXPECT_LT(c.scaleX(), 1.1);
    clock.run(0.1);
    EXPECT_NEAR(c.scaleX(), 1.1, 0.005);
    // One frame past 0.3 s, when the pulse has ended. The position is compared only at scale 1, so
    // that growth plays no part in it.
    clock.run(0.1 + kFrame);
    EXPECT_DOUBLE_EQ(c.scaleX(), 1);
    const QPointF before = c.pos();
    stage.pointerMove(grip + QPointF(-40, 90));
    EXPECT_EQ(c.pos(), before + QPointF(-40, 90));
    stage.pointerUp(grip + QPointF(-40, 90));
}

// Any card over the picture is lit and the target glows; only the first card in the order 0, 1, 2 counts.
TEST_F(WordToPictureTest, AnyCardOverThePictureLightsItAndTheGlowTheSameWay) {
    at(2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        hold(i, picture());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(page()->cardLook(k), k == i ? look::TileLook::Lit : look::TileLook::Rest);
        EXPECT_DOUBLE_EQ(page()->glow().opacity(), 0.5);
        stage.pointerMove({160, 1000});
        clock.advance(kFrame);
        EXPECT_EQ(page()->cardLook(i), look::TileLook::Rest);
        EXPECT_DOUBLE_EQ(page()->glow().opacity(), 0);
        stage.pointerUp({160, 1000});
        clock.advance(kFrame);
    }
}

TEST_F(WordToPictureTest, AReleaseOffThePictureSendsEveryCardHomeAtOnceQuietlyEvenWhileTheyComeIn) {
    at(1.0);  // the right card is nearly in, the others on their way
    EXPECT_FALSE(home(0));
    drop(0, {160, 1000});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(home(i)) << i;
    clock.run(0.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(home(i)) << i;
        EXPECT_TRUE(grabbable(i)) << i;
        EXPECT_TRUE(card(i).isVisible());
    }
    EXPECT_FALSE(heard().contains(u("assets/wrong.mp3")));
    EXPECT_EQ(page()->target().look(), SlotLook::Empty);
    EXPECT_EQ(filledMarkers(), 0);
}

// Only the picture takes a card: one let go just beside the column, short of it, goes home unjudged.
TEST_F(WordToPictureTest, ACardNudgedTowardsThePictureButShortOfItIsNotJudged) {
    at(2.5);
    for (int i : {0, 1}) {
        const QPointF c = card(i).stageBounds().center();
        drop(i, c + QPointF(37, 0));
        EXPECT_TRUE(home(i)) << i;
        EXPECT_EQ(page()->target().look(), SlotLook::Empty) << i;
    }
    clock.run(1);
    EXPECT_FALSE(heard().contains(u("assets/wrong.mp3")));
    EXPECT_EQ(filledMarkers(), 0);
    EXPECT_EQ(page()->asked(), 1);
}

// A card grabbed while it slides in stays under the finger: the grab ends its flight.
TEST_F(WordToPictureTest, ACardGrabbedWhileItSlidesInStaysUnderTheFinger) {
    at(1.0);
    ASSERT_FALSE(home(0));
    const QPointF grabbed = card(0).stageBounds().center();
    stage.pointerMove(grabbed);
    stage.pointerDown(grabbed);
    // The pointer rests while the entry would have gone on to its end; a flight still running
    // would pull the card out from under it.
    clock.run(0.5);
    EXPECT_NEAR(card(0).stageBounds().center().x(), grabbed.x(), 1);
    stage.pointerUp(grabbed);
    clock.advance(kFrame);
    EXPECT_TRUE(home(0));
}

TEST_F(WordToPictureTest, AWrongDropMarksTheRightCardAndAsksTheSameQuestionThreeSecondsLater) {
    at(2.5);
    const auto ys = column();
    // Drops the word said at 1.6 s, so that later checks for it prove a new playing.
    heard();
    drop(2, picture());
    const double dropped = clock.now();
    EXPECT_TRUE(heard().contains(u("assets/wrong.mp3")));
    EXPECT_FALSE(card(2).isVisible());
    EXPECT_TRUE(card(0).isVisible() && card(1).isVisible());
    EXPECT_TRUE(page()->flasher(0).isVisible());
    EXPECT_FALSE(page()->flasher(1).isVisible() || page()->flasher(2).isVisible());
    EXPECT_EQ(page()->target().look(), SlotLook::Wrong);
    // The target shows the dropped card's own word, wrong as it is, while the flasher points out
    // card 0 in the column.
    EXPECT_EQ(page()->targetText().text(), u("söndag"));
    EXPECT_EQ(column(), ys);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(home(i));
    EXPECT_FALSE(grabbable(0));
    // Wrongs are not counted: no lamps, no points.
    EXPECT_FALSE(shell->screen().mc_wrongs->isVisible());
    // Meanwhile the speaker stays and says the word.
    clock.run(1.5);
    ASSERT_TRUE(page()->speaker().root().isVisible());
    tap(page()->speaker().bg());
    EXPECT_TRUE(heardWord(0));
    // The steps since the drop have used time, so the wait is worked out from the drop itself.
    // 2.95 s and 0.1 s more enclose the three seconds after which the question returns.
    clock.run(dropped + 2.95 - clock.now());
    EXPECT_FALSE(grabbable(0));
    EXPECT_EQ(page()->target().look(), SlotLook::Wrong);
    clock.run(0.1);
    EXPECT_TRUE(heardWord(0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(card(i).isVisible());
        EXPECT_TRUE(grabbable(i));
        EXPECT_FALSE(page()->flasher(i).isVisible());
    }
    EXPECT_EQ(column(), ys);
    EXPECT_EQ(page()->target().look(), SlotLook::Empty);
    EXPECT_EQ(page()->targetText().text(), QString());
    EXPECT_TRUE(page()->speaker().root().isVisible());
    EXPECT_TRUE(page()->panel().isVisible());
    EXPECT_EQ(page()->asked(), 1);
    EXPECT_EQ(pictures(), QStringList{u("weekday5")});
    // Tries are unlimited, each with the wrong-answer sound; the right one still earns the point.
    clock.run(1);
    drop(1, picture());
    EXPECT_TRUE(heard().contains(u("assets/wrong.mp3")));
    EXPECT_EQ(page()->targetText().text(), u("måndag"));
    clock.run(3.1);
    drop(0, picture());
    clock.run(0.8);
    EXPECT_EQ(filledMarkers(), 1);
    EXPECT_FALSE(shell->screen().mc_wrongs->isVisible());
}

TEST_F(WordToPictureTest, ARightDropScoresAndTheCardsAndPanelLeaveBeforeTheNextQuestion) {
    WordToPicturePage& p = *page();
    at(2.5);
    drop(0, picture());
    // Times after the drop are counted from here. t0 is still the first question's start, since
    // drop(), unlike answer(), leaves it alone.
    const double r = clock.now() - t0;  // the release
    EXPECT_FALSE(card(0).isVisible());
    EXPECT_EQ(p.target().look(), SlotLook::Right);
    EXPECT_EQ(p.targetText().text(), u("fredag"));
    EXPECT_FALSE(p.speaker().root().isVisible());
    EXPECT_FALSE(p.backdrop().isVisible());
    EXPECT_TRUE(p.panel().isVisible());
    EXPECT_FALSE(grabbable(1));
    at(r + 0.8);
    EXPECT_EQ(filledMarkers(), 1);
    const double droppedAt = card(0).x();
    at(r + 3.17);
    EXPECT_EQ(card(0).x(), droppedAt);
    at(r + 3.25);  // the hidden right card leaves first, from where it was dropped
    EXPECT_LT(card(0).x(), droppedAt);
    EXPECT_TRUE(home(1) && home(2));
    EXPECT_LT(p.panel().opacity(), 1);
    // The cards leave one after another, as they came: card 0 has moved by 3.25, card 1 by 3.35,
    // and card 2 is still at home then.
    at(r + 3.35);
    EXPECT_LT(card(1).x(), 163.5);
    EXPECT_TRUE(home(2));
    at(r + 4.05);
    EXPECT_FALSE(p.panel().isVisible());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(card(i).x(), -1100, 1e-9);
    at(r + 4.95);
    EXPECT_EQ(p.asked(), 1);
    at(r + 5.02);
    EXPECT_EQ(p.asked(), 2);
    EXPECT_EQ((QStringList{word(0), word(1), word(2)}),
              (QStringList{u("måndag"), u("torsdag"), u("lördag")}));
    EXPECT_EQ(p.target().look(), SlotLook::Empty);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(card(i).isVisible());
    heard();
    // The second question began about r + 5, and its word comes 1.6 s into it as in the first,
    // hence the limits around r + 6.6.
    at(r + 6.55);
    EXPECT_FALSE(p.speaker().root().isVisible());
    at(r + 6.62);
    EXPECT_TRUE(p.speaker().root().isVisible());
    EXPECT_TRUE(heardWord(1));
    EXPECT_EQ(pictures(), QStringList{u("weekday1")});
}

TEST_F(WordToPictureTest, ARightDropBeforeTheWordKeepsTheSpeakerAwayButTheWordIsStillSaid) {
    at(1.25);
    drop(0, picture());
    EXPECT_EQ(page()->target().look(), SlotLook::Right);
    at(1.7);
    EXPECT_TRUE(heardWord(0));
    EXPECT_FALSE(page()->speaker().root().isVisible());
    // The card was let go at about 1.35, so question 2 starts near 6.35 and is only 0.2 s old
    // here, too young to show its speaker.
    at(6.55);
    EXPECT_EQ(page()->asked(), 2);
    EXPECT_FALSE(page()->speaker().root().isVisible());
}

TEST_F(WordToPictureTest, AFlickLetGoOverThePictureBeforeAnyFrameIsJudgedThere) {
    at(2.5);
    const QPointF from = card(0).stageBounds().center();
    stage.pointerMove(from);
    stage.pointerDown(from);
    // No frame passes between press and release, so nothing done per frame has seen the card over
    // the picture; the release itself must move and judge it.
    stage.pointerUp(picture());
    EXPECT_EQ(page()->target().look(), SlotLook::Right);
    EXPECT_FALSE(card(0).isVisible());
}

TEST_F(WordToPictureTest, OfTwoCardsOverThePictureTheLowerIndexIsJudged) {
    at(2.5);
    // Card 0 is put over the panel without a drag. Card 2 is the one in hand, yet index order
    // decides, so the drop counts as card 0 and is right.
    card(0).moveTo(page()->panel().stageBounds().center() - QPointF(0, 150));
    hold(2, picture());
    EXPECT_EQ(page()->cardLook(0), look::TileLook::Lit);
    EXPECT_EQ(page()->cardLook(2), look::TileLook::Rest);
    stage.pointerUp(picture());
    EXPECT_EQ(page()->target().look(), SlotLook::Right);
    EXPECT_FALSE(card(0).isVisible());
    EXPECT_FALSE(heard().contains(u("assets/wrong.mp3")));
}

TEST_F(WordToPictureTest, TheColumnChangesBetweenQuestionsAndTheSixthRightDropEndsThePageFiveSecondsOn) {
    QSet<QString> orders;
    for (int q = 0; q < 5; ++q) {
        // The right card starts first wherever it stands.
        at(0.65);
        EXPECT_GT(card(0).x(), -500);
        EXPECT_EQ(card(1).x(), -500);
        EXPECT_EQ(card(2).x(), -500);
        const auto ys = column();
        // The three heights make one key per column order. More than one key among five questions
        // is enough; two questions in a row may share an order.
        orders.insert(QStringLiteral("%1 %2 %3").arg(ys[0]).arg(ys[1]).arg(ys[2]));
        answer();
    }
    EXPECT_GT(orders.size(), 1);
    EXPECT_EQ(filledMarkers(), 5);
    EXPECT_EQ(page()->asked(), 6);
    // The sixth question is answered step by step because answer() would wait for a seventh.
    at(2.5);
    drop(0, picture());
    const double r = clock.now() - t0;
    // The last drop shows pokal at once, but the end of the page keeps the same five seconds as a
    // change of question, in which the cards and the panel leave.
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    at(r + 4.95);
    EXPECT_FALSE(shell->screen().mc_navi->isVisible());
    at(r + 5.02);
    EXPECT_TRUE(shell->screen().mc_navi->isVisible());
    EXPECT_EQ(filledMarkers(), 6);
    WordToPicturePage& p = *page();
    for (Node* n : {&p.panel(), &p.backdrop(), &p.speaker().root()}) EXPECT_FALSE(n->isVisible());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(card(i).x(), -1100, 1e-9);
    EXPECT_FALSE(shell->screen().btn_tips->isVisible());
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    EXPECT_FALSE(shell->screen().mc_wrongs->isVisible());
}

TEST_F(WordToPictureTest, TheLearnerHearsEachWordAndDragsItsCardOntoThePicture) {
    // solvePage() must get through all six questions by itself; asked() stays at 6 because no
    // seventh follows.
    ASSERT_TRUE(learner().solvePage());
    EXPECT_EQ(filledMarkers(), 6);
    EXPECT_EQ(page()->asked(), 6);
}

}  // namespace
}  // namespace tid::test
