#include <QSet>

#include <algorithm>

#include "pages/letter_tiles.h"
#include "pages/page_kinds.h"
#include "platform/utf8.h"
#include "tests/harness.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

// The verbs of a morning, each in its sentence.
std::vector<TileWord> morning() {
    return {
        {u("äter"), u("Jag _ _ _ _ frukost."), u("speaker_tid_man/jagater.mp3"), u("act_eat_breakfast")},
        {u("duschar"), u("Jag _ _ _ _ _ _ _."), u("speaker_tid_man/jagduschar.mp3"), u("act_shower")},
        {u("klär"), u("Jag _ _ _ _ på mig."), u("speaker_tid_man/jagklar.mp3"), u("act_get_dressed")},
        {u("borstar"), u("Jag _ _ _ _ _ _ _ tänderna."), u("speaker_tid_man/jagborstartanderna.mp3"),
         u("act_brush_teeth")},
        {u("åker"), u("Jag _ _ _ _ buss."), u("speaker_tid_man/jagaker.mp3"), u("act_ride_bus")},
        {u("vaknar"), u("Jag _ _ _ _ _ _."), u("speaker_tid_man/jagvaknar.mp3"), u("act_wake_up")},
    };
}

// The seasons, each spoken alone.
std::vector<TileWord> seasons() {
    return {
        {u("vinter"), {}, u("speaker_tid_man/vinter.mp3"), u("month01")},
        {u("vår"), {}, u("speaker_tid_man/var.mp3"), u("month04")},
        {u("sommar"), {}, u("speaker_tid_man/sommar.mp3"), u("month07")},
        {u("höst"), {}, u("speaker_tid_man/host.mp3"), u("month10")},
    };
}

// The weekdays, each spoken alone, asked in their order.
std::vector<TileWord> weekdays() {
    std::vector<TileWord> out;
    for (const char* d : {"måndag", "tisdag", "onsdag", "torsdag", "fredag", "lördag", "söndag"}) {
        QString file = u(d);
        file.replace(u("å"), u("a")).replace(u("ö"), u("o"));
        out.push_back({u(d), {}, u("speaker_tid_man/%1.mp3").arg(file), {}});
    }
    return out;
}

/// The page in the shell, as part 9.1, on a stepped clock.
class Tiles : public ShellHarness {
  protected:
    virtual LetterTiles settings() const { return {.words = morning()}; }
    void SetUp() override {
        ModuleRegistry modules = standIns();
        modules[u("7_6_3")] = moduleOf(u("7_6_3"), {settings()});
        start(std::move(modules));
        clock.run(1.5);
        open();
    }
    void open() {
        shell->jumpFromChild(u("9.1"));
        clock.run(0.5);
        ASSERT_NE(page(), nullptr);
    }
    LetterTilesPage* page() const {
        auto* m = dynamic_cast<LessonModule*>(shell->module());
        return m ? dynamic_cast<LetterTilesPage*>(m->page()) : nullptr;
    }
    // The word now asked, found from its sentence, or from its letters where there is none.
    TileWord asked() const {
        for (const TileWord& w : settings().words) {
            if (w.gapped.isEmpty() ? letters() == sorted(w.word)
                                   : w.gapped == page()->sentence().text().simplified())
                return w;
        }
        ADD_FAILURE() << "no word is asked";
        return {};
    }
    static QString sorted(QString s) {
        std::sort(s.begin(), s.end());
        return s;
    }
    QString letters() const {
        QString all;
        for (const auto& t : page()->tiles()) all += Learner::textsIn(t->node()).join(QString());
        return sorted(all);
    }
    Tile& tile(int i) const { return *page()->tiles()[i]; }
    const LetterSlot& slot(int i) const { return page()->rowSlots()[i]; }
    QPointF slotCenter(int i) const { return slot(i).slot->root().stageBounds().center(); }
    int slotCount() const { return int(page()->rowSlots().size()); }
    // Drags a tile by the pointer over a few frames and lets go; `settle` runs one more frame.
    void drag(Tile& t, QPointF to, bool settle = true) {
        const QPointF from = t.node().stageBounds().center();
        stage.pointerMove(from);
        stage.pointerDown(from);
        for (int s = 1; s <= 6; ++s) {
            stage.pointerMove(from + (to - from) * (s / 6.0));
            clock.advance(1.0 / 60);
        }
        stage.pointerUp(to);
        if (settle) clock.advance(1.0 / 60);
    }
    // Lays the tiles on the row in the order given: order[i] is the tile for slot i.
    void lay(const std::vector<int>& order) {
        for (int i = 0; i < int(order.size()); ++i) drag(tile(order[i]), slotCenter(i));
    }
    std::vector<int> inOrder() const {
        std::vector<int> o(page()->tiles().size());
        for (int i = 0; i < int(o.size()); ++i) o[i] = i;
        return o;
    }
    bool atHome(const Tile& t) const {
        return t.node().pos() == t.home() && t.node().rotation() == t.homeTilt();
    }
    bool anyLit() const {
        for (const auto& s : page()->rowSlots())
            if (s.lit()) return true;
        return false;
    }
    bool grabbable(const Tile& t) const { return stage.handAt(t.node().stageBounds().center()); }
    Learner& learner() {
        if (!learner_) learner_ = std::make_unique<Learner>(stage, audio, *shell, u(TID_RECORDINGS));
        return *learner_;
    }
    int filledMarkers() const {
        int n = 0;
        for (const auto& m : shell->screen().markers) n += m.filled->isVisible();
        return n;
    }
    std::unique_ptr<Learner> learner_;
};

TEST_F(Tiles, EntryShowsTheFirstWordTiltedOnItsMarkersAndPlaysItsSentence) {
    LetterTilesPage& p = *page();
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    EXPECT_EQ(shell->pointMaximum(), 6);
    EXPECT_TRUE(shell->screen().btn_tips->isVisible());
    EXPECT_FALSE(p.okButton().isVisible());
    EXPECT_FALSE(p.frame().isVisible());
    const TileWord w = asked();
    EXPECT_TRUE(audio.playing().contains(u("assets/") + w.recording));
    EXPECT_EQ(p.speaker().shownLook(), 3);
    ASSERT_EQ(slotCount(), w.word.size());
    ASSERT_EQ(p.tiles().size(), std::size_t(w.word.size()));
    bool tilted = false;
    for (int i = 0; i < int(p.tiles().size()); ++i) {
        EXPECT_EQ(Learner::textsIn(tile(i).node()), QStringList{w.word.mid(i, 1)});
        EXPECT_TRUE(atHome(tile(i)));
        EXPECT_LE(std::abs(tile(i).homeTilt()), 8);
        tilted |= tile(i).homeTilt() != 0;
    }
    EXPECT_TRUE(tilted);
    // The row stands centred, 85 apart, slot 0 leftmost.
    for (int i = 0; i + 1 < slotCount(); ++i)
        EXPECT_DOUBLE_EQ(slot(i + 1).slot->snap().x() - slot(i).slot->snap().x(), 85);
    EXPECT_DOUBLE_EQ(slot(0).slot->snap().x() + slot(slotCount() - 1).slot->snap().x(), 800);
}

TEST_F(Tiles, EveryWordsTilesAreDealtInTwoRowsWithoutAGapAndInNoOrderThatSpellsIt) {
    for (std::size_t asks = 0; asks < settings().words.size(); ++asks) {
        const QString word = asked().word;
        std::vector<int> byX = inOrder();
        std::sort(byX.begin(), byX.end(),
                  [&](int a, int b) { return tile(a).home().x() < tile(b).home().x(); });
        QString read;
        for (int k = 0; k < int(byX.size()); ++k) {
            read += word[byX[k]];
            EXPECT_NE(byX[k], k) << qPrintable(word) << ": a letter lies at its own place";
            if (k == 0) continue;
            // The places alternate between the rows, the same step apart, centred under the row.
            EXPECT_DOUBLE_EQ(tile(byX[k]).home().x() - tile(byX[k - 1]).home().x(), 75) << qPrintable(word);
            EXPECT_NE(tile(byX[k]).home().y(), tile(byX[k - 1]).home().y()) << qPrintable(word);
        }
        EXPECT_DOUBLE_EQ(tile(byX.front()).home().x() + tile(byX.back()).home().x(), 800) << qPrintable(word);
        EXPECT_NE(read, word);
        lay(inOrder());
        tap(page()->okButton().root());
        clock.run(4.5);
    }
    EXPECT_EQ(filledMarkers(), 6);
}

TEST_F(Tiles, EachVisitDrawsANewOrder) {
    QSet<QString> firsts{asked().word};
    for (int visit = 0; visit < 5; ++visit) {
        open();
        firsts.insert(asked().word);
    }
    EXPECT_GT(firsts.size(), 1);
}

TEST_F(Tiles, AGrabbedTileIsUprightAndLargerLightsTheSlotUnderItAndLiesUprightInTheRow) {
    Tile& t = tile(0);
    stage.pointerMove(t.node().stageBounds().center());
    stage.pointerDown(t.node().stageBounds().center());
    EXPECT_EQ(t.node().rotation(), 0);
    EXPECT_DOUBLE_EQ(t.node().scaleX(), 1.1);
    stage.pointerMove(slotCenter(1));
    clock.advance(1.0 / 60);
    EXPECT_TRUE(slot(1).lit());
    EXPECT_FALSE(slot(0).lit());
    stage.pointerUp(slotCenter(1));
    EXPECT_FALSE(anyLit());
    EXPECT_DOUBLE_EQ(t.node().scaleX(), 1.0);
    EXPECT_EQ(t.node().pos(), slot(1).slot->snap());
    EXPECT_EQ(t.node().rotation(), 0);
}

TEST_F(Tiles, ATileIsJudgedWhereItIsLetGoEvenBeforeAnyFrameHasSeenItThere) {
    // Off every slot.
    drag(tile(0), {60, 700}, false);
    EXPECT_TRUE(atHome(tile(0)));
    // From one slot to another, let go before any frame found it there.
    drag(tile(1), slotCenter(0));
    const QPointF at = tile(1).node().stageBounds().center();
    stage.pointerDown(at);
    stage.pointerMove(slotCenter(2));
    stage.pointerUp(slotCenter(2));
    EXPECT_EQ(slot(2).slot->occupant(), &tile(1));
    EXPECT_EQ(slot(0).slot->occupant(), nullptr);
    // Found over a slot by the last frame, but flicked off the row before the release.
    stage.pointerDown(slotCenter(2));
    stage.pointerMove(slotCenter(2) + QPointF(0, -5));
    clock.advance(1.0 / 60);
    stage.pointerUp({60, 700});
    EXPECT_TRUE(atHome(tile(1)));
    EXPECT_EQ(slot(2).slot->occupant(), nullptr);
    EXPECT_FALSE(anyLit());
}

TEST_F(Tiles, ATileOverTwoSlotsGoesIntoTheRightHandOne) {
    const QPointF between = (slotCenter(1) + slotCenter(2)) / 2;
    stage.pointerDown(tile(0).node().stageBounds().center());
    stage.pointerMove(between);
    clock.advance(1.0 / 60);
    EXPECT_TRUE(slot(1).lit());
    EXPECT_TRUE(slot(2).lit());
    stage.pointerUp(between);
    EXPECT_EQ(tile(0).node().pos(), slot(2).slot->snap());
    EXPECT_FALSE(anyLit());
}

TEST_F(Tiles, ATileOnAnOccupiedSlotSendsTheOccupantHomeAndTheRowIsReadAgainWithoutIt) {
    lay(inOrder());
    ASSERT_TRUE(page()->okButton().isVisible());
    Tile& occupant = tile(2);
    drag(tile(1), slotCenter(2), false);
    EXPECT_EQ(tile(1).node().pos(), slot(2).slot->snap());
    EXPECT_EQ(occupant.node().rotation(), occupant.homeTilt());  // turned at once
    EXPECT_NE(occupant.node().pos(), occupant.home());           // still to slide
    clock.advance(1.0 / 60);
    EXPECT_FALSE(page()->okButton().isVisible());
    clock.run(0.3);
    EXPECT_TRUE(atHome(occupant));
    // Its neighbours in the row were not touched.
    EXPECT_EQ(tile(0).node().pos(), slot(0).slot->snap());
    EXPECT_EQ(tile(3).node().pos(), slot(3).slot->snap());
}

TEST_F(Tiles, OkShowsWithAFullRowAndHidesAsSoonAsATileLeavesIt) {
    const auto order = inOrder();
    lay({order.begin(), order.end() - 1});
    EXPECT_FALSE(page()->okButton().isVisible());
    drag(tile(order.back()), slotCenter(slotCount() - 1));
    EXPECT_TRUE(page()->okButton().isVisible());
    // Dropped back on its own slot: nothing else changes.
    drag(tile(0), slotCenter(0));
    EXPECT_TRUE(page()->okButton().isVisible());
    stage.pointerDown(slotCenter(0));
    stage.pointerMove(slotCenter(0) + QPointF(0, 150));
    clock.advance(1.0 / 60);
    EXPECT_FALSE(page()->okButton().isVisible());
    stage.pointerUp(slotCenter(0) + QPointF(0, 150));
}

TEST_F(Tiles, AWrongRowShowsRedLocksTheTilesAndSendsThemHomeWithTheSentenceAfterTwoSeconds) {
    auto order = inOrder();
    std::swap(order[0], order[1]);
    const TileWord w = asked();
    ASSERT_NE(w.word[0], w.word[1]) << "the swap must change the word";
    clock.run(6);  // the sentence has ended
    lay(order);
    heard();
    tap(page()->okButton().root());
    EXPECT_TRUE(heard().contains(u("assets/wrong.mp3")));
    EXPECT_TRUE(page()->frame().isVisible());
    EXPECT_FALSE(page()->frameRight());
    EXPECT_FALSE(page()->okButton().isVisible());
    clock.run(1.8);
    EXPECT_FALSE(grabbable(tile(0)));
    drag(tile(0), {60, 700});
    EXPECT_EQ(tile(0).node().pos(), slot(1).slot->snap());  // it did not move
    clock.run(0.2);
    for (const auto& t : page()->tiles()) EXPECT_TRUE(atHome(*t));
    EXPECT_FALSE(page()->frame().isVisible());
    EXPECT_FALSE(page()->okButton().isVisible());
    EXPECT_TRUE(heard().contains(u("assets/") + w.recording));
    EXPECT_TRUE(grabbable(tile(0)));
    EXPECT_EQ(filledMarkers(), 0);
}

TEST_F(Tiles, ARightWordScoresShowsGreenFadesAndBringsTheNextWordAfterFourSeconds) {
    const TileWord first = asked();
    lay(inOrder());
    heard();
    tap(page()->okButton().root());  // at 0 s, give or take a frame
    EXPECT_TRUE(page()->frame().isVisible());
    EXPECT_TRUE(page()->frameRight());
    clock.run(0.8);
    EXPECT_EQ(filledMarkers(), 1);
    EXPECT_FALSE(grabbable(tile(0)));
    clock.run(2.9);  // 3.75 s: the picture and speaker have faded, the tiles are fading
    EXPECT_NEAR(page()->picture().opacity(), 0, 0.01);
    EXPECT_NEAR(page()->speaker().root().opacity(), 0, 0.01);
    EXPECT_GT(tile(0).node().parentNode()->opacity(), 0);
    EXPECT_FALSE(grabbable(tile(0)));
    heard();
    tap(page()->speaker().bg());  // faded, and it still plays the solved word's sentence
    EXPECT_EQ(heard(), QStringList{u("assets/") + first.recording});
    clock.run(0.3);
    const TileWord next = asked();
    EXPECT_NE(next.word, first.word);
    EXPECT_TRUE(heard().contains(u("assets/") + next.recording));
    EXPECT_EQ(slotCount(), next.word.size());
    EXPECT_EQ(tile(0).node().parentNode()->opacity(), 1);
    EXPECT_FALSE(page()->frame().isVisible());
    EXPECT_TRUE(grabbable(tile(0)));
    clock.run(0.6);
    EXPECT_NEAR(page()->picture().opacity(), 1, 0.01);
    EXPECT_LT(page()->speaker().root().opacity(), 0.9);
    clock.run(1.0);
    EXPECT_NEAR(page()->speaker().root().opacity(), 1, 0.01);
}

TEST_F(Tiles, TheHintShowsTheWordOverItsSlotsFromOneToThreeSecondsAndAgainAtASecondPress) {
    const TileWord w = asked();
    tap(*shell->screen().btn_tips_bg);
    Node& hint = page()->hint();
    EXPECT_EQ(page()->hintText(), w.word);
    // Each letter stands over its slot.
    int letter = 0;
    for (Node* n : hint.childNodes())
        if (auto* t = dynamic_cast<Text*>(n)) {
            EXPECT_NEAR(t->stageBounds().center().x(), slotCenter(letter).x(), 1);
            EXPECT_LT(t->stageBounds().bottom(), slot(letter).slot->root().stageBounds().top());
            ++letter;
        }
    EXPECT_EQ(letter, w.word.size());
    EXPECT_LT(hint.opacity(), 0.05);
    clock.run(1.0);
    EXPECT_DOUBLE_EQ(hint.opacity(), 1);
    clock.run(1.9);  // 2.95 s
    EXPECT_DOUBLE_EQ(hint.opacity(), 1);
    clock.run(0.6);  // 3.5 s
    EXPECT_DOUBLE_EQ(hint.opacity(), 0);
    // A second press starts it again: fully shown from 1 s to 3 s after it.
    tap(*shell->screen().btn_tips_bg);
    clock.run(2.0);
    tap(*shell->screen().btn_tips_bg);
    clock.run(2.9);
    EXPECT_DOUBLE_EQ(hint.opacity(), 1);
    clock.run(0.6);
    EXPECT_DOUBLE_EQ(hint.opacity(), 0);
}

TEST_F(Tiles, AHintPressedInThePauseAfterARightWordGoesWhenTheNextWordComes) {
    lay(inOrder());
    tap(page()->okButton().root());
    clock.run(2.9);
    tap(*shell->screen().btn_tips_bg);  // the solved word's hint, fully shown from 4 s to 6 s
    clock.run(1.1);
    ASSERT_NE(asked().word, page()->hintText()) << "the next word has come";
    EXPECT_EQ(page()->hint().opacity(), 0);
    clock.run(2.0);
    EXPECT_EQ(page()->hint().opacity(), 0);
    // Pressed again, it shows the word now asked.
    tap(*shell->screen().btn_tips_bg);
    clock.run(1.0);
    EXPECT_EQ(page()->hintText(), asked().word);
    EXPECT_DOUBLE_EQ(page()->hint().opacity(), 1);
}

TEST_F(Tiles, TheSpeakerPlaysTheSentenceAndTakesNoPressUntilItEnds) {
    const TileWord w = asked();
    SpeakerButton& speaker = page()->speaker();
    EXPECT_FALSE(speaker.bg().mouseEnabled());  // the entry's play
    ASSERT_TRUE(learner().waitFor([&] { return speaker.bg().mouseEnabled(); }, 10));
    EXPECT_EQ(speaker.shownLook(), 1);
    heard();
    tap(speaker.bg());
    EXPECT_EQ(heard(), QStringList{u("assets/") + w.recording});
    EXPECT_FALSE(speaker.bg().mouseEnabled());
}

TEST_F(Tiles, TheLearnerSpellsEveryWordAndTheLastEndsThePageAtOnce) {
    ASSERT_TRUE(learner().solvePage());
    clock.run(1);
    EXPECT_EQ(filledMarkers(), 6);
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    for (Node* n : {&page()->picture(), &page()->speaker().root(), &page()->okButton().root(),
                    page()->tiles().front()->node().parentNode()})
        EXPECT_FALSE(n->isVisible());
    EXPECT_FALSE(page()->frame().isVisible());
    EXPECT_TRUE(shell->screen().btn_tips->isVisible());
}

/// A page of one word, which is also its last.
class LastWord : public Tiles {
  protected:
    LetterTiles settings() const override { return {.words = {morning()[3]}}; }
};

TEST_F(LastWord, AWrongRowIsAsOnAnyWordAndARightOneEndsThePageWithNoFrame) {
    EXPECT_EQ(shell->pointMaximum(), 1);
    auto order = inOrder();
    std::swap(order[0], order[1]);  // "obrstar"
    lay(order);
    heard();
    tap(page()->okButton().root());
    EXPECT_TRUE(heard().contains(u("assets/wrong.mp3")));
    EXPECT_FALSE(page()->frameRight());
    clock.run(2);
    for (const auto& t : page()->tiles()) EXPECT_TRUE(atHome(*t));
    EXPECT_TRUE(heard().contains(u("assets/speaker_tid_man/jagborstartanderna.mp3")));
    EXPECT_FALSE(shell->screen().mc_navi->isVisible());
    lay(inOrder());
    tap(page()->okButton().root());
    EXPECT_TRUE(shell->screen().mc_navi->isVisible());
    EXPECT_FALSE(page()->frame().isVisible());
    EXPECT_FALSE(page()->picture().isVisible());
    EXPECT_EQ(page()->picture().opacity(), 1);  // nothing fades
}

/// The word-only form: the seasons, pictured and spoken alone.
class WordOnly : public Tiles {
  protected:
    LetterTiles settings() const override {
        return {.words = seasons(), .form = LetterTiles::Form::WordOnly};
    }
};

TEST_F(WordOnly, NothingIsSpokenUntilTheSpeakerIsPressedNotEvenAfterAWrongRow) {
    EXPECT_TRUE(heard().filter(u("speaker_tid_man")).isEmpty());
    EXPECT_FALSE(page()->sentence().isVisible());
    EXPECT_TRUE(shell->screen().notepad->isVisible());  // as the part opened it
    EXPECT_EQ(shell->pointMaximum(), 4);
    EXPECT_DOUBLE_EQ(slot(0).slot->snap().y() - page()->picture().y(), 350);
    const TileWord w = asked();
    tap(page()->speaker().bg());
    EXPECT_EQ(heard(), QStringList{u("assets/") + w.recording});
    clock.run(3);
    auto order = inOrder();
    std::reverse(order.begin(), order.end());
    lay(order);
    tap(page()->okButton().root());
    EXPECT_FALSE(page()->frameRight());
    clock.run(2.1);
    for (const auto& t : page()->tiles()) EXPECT_TRUE(atHome(*t));
    EXPECT_EQ(heard(), QStringList{u("assets/wrong.mp3")});
}

TEST_F(WordOnly, TheLearnerSpellsEachWordItHears) {
    ASSERT_TRUE(learner().solvePage());
    clock.run(1);
    EXPECT_EQ(filledMarkers(), 4);
    EXPECT_TRUE(shell->screen().pokal->isVisible());
}

/// The slot-text form: the weekdays, spoken and spelt in their order, judged by the letters dropped into
/// the slots.
class SlotText : public Tiles {
  protected:
    LetterTiles settings() const override {
        return {.words = weekdays(), .form = LetterTiles::Form::SlotText, .markers = markers()};
    }
    virtual std::vector<QPointF> markers() const { return {}; }
    QString word() const {
        QString w;
        for (const auto& t : page()->tiles()) w += Learner::textsIn(t->node()).join(QString());
        return w;
    }
    // Lays the tiles on the row in the order given, each let go 0.2 s after its grab, still turning.
    void layQuickly(const std::vector<int>& order) {
        for (int i = 0; i < int(order.size()); ++i) learner().drag(tile(order[i]).node(), slotCenter(i));
    }
    void waitForSpeaker() {
        ASSERT_TRUE(learner().waitFor([&] { return page()->speaker().bg().mouseEnabled(); }, 10));
    }
    bool blinking() const {
        return shell->screen().btn_tips->isPlaying() &&
               shell->screen().btn_tips->currentFrame() >= int(HintLabel::Blink);
    }
};

TEST_F(SlotText, TheWordsComeInTheirOrderEachSpokenAsItIsLaidOutOnARowAtSixHundredNinetyFiveApart) {
    for (int visit = 0; visit < 3; ++visit) {
        EXPECT_EQ(word(), u("måndag"));
        open();
    }
    EXPECT_EQ(audio.playing(), QStringList{u("assets/speaker_tid_man/mandag.mp3")});
    EXPECT_EQ(page()->speaker().shownLook(), 3);
    EXPECT_FALSE(page()->picture().isVisible());
    EXPECT_FALSE(page()->sentence().isVisible());
    EXPECT_TRUE(shell->screen().notepad->isVisible()) << "as the part opened it";
    EXPECT_EQ(shell->pointMaximum(), 7);
    EXPECT_FALSE(page()->okButton().isVisible());
    for (int i = 0; i < slotCount(); ++i) {
        EXPECT_DOUBLE_EQ(slot(i).slot->snap().y(), 600);
        if (i > 0) {
            EXPECT_DOUBLE_EQ(slot(i).slot->snap().x() - slot(i - 1).slot->snap().x(), 95);
        }
    }
    EXPECT_DOUBLE_EQ(slot(0).slot->snap().x() + slot(slotCount() - 1).slot->snap().x(), 800);
    EXPECT_GE(slot(0).slot->root().stageBounds().left(), 0);
}

TEST_F(SlotText, AGrabbedTileTurnsUprightOverSixTenthsAndEnlargedAndStillTiltedInASlotTouchesNoNeighbour) {
    Tile& t = tile(2);
    const double tilt = t.homeTilt();
    ASSERT_GT(std::abs(tilt), 4);
    stage.pointerMove(t.node().stageBounds().center());
    stage.pointerDown(t.node().stageBounds().center());
    EXPECT_DOUBLE_EQ(t.node().scaleX(), 1.1);
    EXPECT_DOUBLE_EQ(t.node().rotation(), tilt);
    clock.run(0.3);
    EXPECT_LT(std::abs(t.node().rotation()), std::abs(tilt));
    EXPECT_GT(std::abs(t.node().rotation()), 0);
    clock.run(0.31);
    EXPECT_EQ(t.node().rotation(), 0);
    stage.pointerUp(t.node().stageBounds().center());
    EXPECT_TRUE(atHome(t));
    // On several visits, so that many tilts meet: every tile let go while it still turns, next to the
    // others, sends none of them home.
    for (int visit = 0; visit < 4; ++visit) {
        open();
        layQuickly(inOrder());
        for (int i = 0; i < slotCount(); ++i) EXPECT_EQ(tile(i).node().pos(), slot(i).slot->snap()) << i;
        EXPECT_TRUE(page()->okButton().isVisible());
        EXPECT_NE(tile(slotCount() - 1).node().rotation(), 0) << "still turning";
        clock.run(0.6);
        for (const auto& each : page()->tiles()) EXPECT_EQ(each->node().rotation(), 0);
    }
}

TEST_F(SlotText, OkIsDecidedAtEachDropAndATileDroppedOnAnOccupiedSlotTakesItAndSendsTheOtherHome) {
    waitForSpeaker();
    layQuickly(inOrder());
    ASSERT_TRUE(page()->okButton().isVisible());
    // While a tile is dragged off the row nothing is read again; its drop off the row hides OK.
    stage.pointerDown(slotCenter(0));
    stage.pointerMove(slotCenter(0) + QPointF(0, 200));
    clock.run(0.2);
    EXPECT_TRUE(page()->okButton().isVisible());
    stage.pointerUp(slotCenter(0) + QPointF(0, 200));
    EXPECT_FALSE(page()->okButton().isVisible());
    EXPECT_TRUE(atHome(tile(0)));
    drag(tile(0), slotCenter(0));
    EXPECT_TRUE(page()->okButton().isVisible());
    // Tile 1 onto slot 2: slot 2 has its letter, tile 2 turns at once and slides home, and OK goes.
    Tile& other = tile(2);
    drag(tile(1), slotCenter(2), false);
    EXPECT_EQ(slot(2).txt, word().mid(1, 1));
    EXPECT_EQ(other.node().rotation(), other.homeTilt());
    EXPECT_NE(other.node().pos(), other.home());
    EXPECT_FALSE(page()->okButton().isVisible());
    clock.run(0.31);
    EXPECT_TRUE(atHome(other));
    // Filling the row again shows OK; the speaker hides it, and the next drop that fills the row shows it.
    drag(tile(2), slotCenter(1));
    ASSERT_TRUE(page()->okButton().isVisible());
    waitForSpeaker();
    tap(page()->speaker().bg());
    EXPECT_FALSE(page()->okButton().isVisible());
    drag(tile(0), slotCenter(0));
    EXPECT_TRUE(page()->okButton().isVisible());
}

TEST_F(SlotText, ASlotsLetterLeavesWithItsTile) {
    const QString w = word();
    drag(tile(0), slotCenter(0));
    drag(tile(1), slotCenter(1));
    ASSERT_EQ(slot(0).txt, w.mid(0, 1));
    drag(tile(0), slotCenter(3));  // to another slot
    EXPECT_TRUE(slot(0).txt.isEmpty());
    EXPECT_EQ(slot(3).txt, w.mid(0, 1));
    drag(tile(1), slotCenter(1) + QPointF(0, 300));  // off the row
    EXPECT_TRUE(atHome(tile(1)));
    EXPECT_TRUE(slot(1).txt.isEmpty());
    drag(tile(2), slotCenter(3));  // onto tile 0, which is sent home
    EXPECT_EQ(slot(3).txt, w.mid(2, 1));
    clock.run(0.31);
    EXPECT_TRUE(atHome(tile(0)));
    for (int i : {0, 1, 2, 4, 5}) EXPECT_TRUE(slot(i).txt.isEmpty()) << i;
    // Laid again in order, every slot holds its tile's letter and the word is right.
    layQuickly(inOrder());
    tap(page()->okButton().root());
    EXPECT_TRUE(page()->frameRight());
}

TEST_F(SlotText, AWrongRowBlinksTheHintButtonAndSendsTheTilesHomeWithoutTheWord) {
    waitForSpeaker();
    auto order = inOrder();
    std::swap(order[0], order[1]);  // "åmndag"
    layQuickly(order);
    heard();
    tap(page()->okButton().root());
    EXPECT_EQ(heard(), QStringList{u("assets/wrong.mp3")});
    EXPECT_TRUE(page()->frame().isVisible());
    EXPECT_FALSE(page()->frameRight());
    EXPECT_TRUE(blinking());
    clock.run(1.9);
    EXPECT_FALSE(grabbable(tile(0)));
    clock.run(0.15);
    for (const auto& t : page()->tiles()) EXPECT_TRUE(atHome(*t));
    for (const auto& s : page()->rowSlots()) EXPECT_TRUE(s.txt.isEmpty());
    EXPECT_FALSE(page()->frame().isVisible());
    EXPECT_FALSE(page()->okButton().isVisible());
    EXPECT_TRUE(grabbable(tile(0)));
    EXPECT_TRUE(heard().filter(u("speaker_tid_man")).isEmpty()) << "the word is not played again";
    EXPECT_EQ(filledMarkers(), 0);
}

TEST_F(SlotText, ARightWordScoresAtOnceAndTheNextIsLaidOutAndSpokenFourSecondsLater) {
    layQuickly(inOrder());
    heard();
    tap(page()->okButton().root());
    EXPECT_TRUE(page()->frameRight());
    EXPECT_TRUE(heard().contains(u("assets/correct_v2.mp3")));
    clock.run(2.9);  // 2.95 s: the fades start at 3 s
    EXPECT_EQ(page()->speaker().root().opacity(), 1);
    clock.run(0.7);
    EXPECT_NEAR(page()->speaker().root().opacity(), 0, 0.01);
    EXPECT_EQ(word(), u("måndag"));
    clock.run(0.36);  // 4 s
    EXPECT_EQ(word(), u("tisdag"));
    EXPECT_TRUE(heard().contains(u("assets/speaker_tid_man/tisdag.mp3")));
    EXPECT_EQ(page()->speaker().root().opacity(), 1) << "at once";
    EXPECT_FALSE(page()->frame().isVisible());
    EXPECT_EQ(filledMarkers(), 1);
}

TEST_F(SlotText, TheLastWordShowsTheNavigationAndItsPointThenItsTilesAndSlotsGoTwoSecondsLater) {
    for (int w = 0; w < 6; ++w) {
        layQuickly(inOrder());
        tap(page()->okButton().root());
        clock.run(4.0);
    }
    ASSERT_EQ(word(), u("söndag"));
    // A wrong seventh word is as any wrong word.
    waitForSpeaker();
    auto order = inOrder();
    std::reverse(order.begin(), order.end());
    layQuickly(order);
    tap(page()->okButton().root());
    EXPECT_FALSE(page()->frameRight());
    EXPECT_FALSE(shell->screen().mc_navi->isVisible());
    clock.run(2.1);
    for (const auto& t : page()->tiles()) EXPECT_TRUE(atHome(*t));
    layQuickly(inOrder());
    tap(page()->okButton().root());
    EXPECT_TRUE(shell->screen().mc_navi->isVisible());
    EXPECT_TRUE(page()->frameRight());
    EXPECT_TRUE(page()->frame().isVisible());
    EXPECT_FALSE(grabbable(tile(0)));
    clock.run(1.0);
    EXPECT_EQ(filledMarkers(), 7);
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    clock.run(0.9);
    EXPECT_EQ(slotCount(), 6);
    clock.run(0.1);  // 2 s
    EXPECT_EQ(slotCount(), 0);
    EXPECT_TRUE(page()->tiles().empty());
    EXPECT_FALSE(page()->frame().isVisible());
    EXPECT_FALSE(page()->okButton().isVisible());
    clock.run(0.6);
    EXPECT_NEAR(page()->speaker().root().opacity(), 0, 0.01);
    // The hint still shows the last word, where its slots stood.
    EXPECT_TRUE(shell->screen().btn_tips->isVisible());
    tap(*shell->screen().btn_tips_bg);
    clock.run(1.0);
    EXPECT_EQ(page()->hintText(), u("söndag"));
    EXPECT_DOUBLE_EQ(page()->hint().opacity(), 1);
    // Over the row, clear of the tiles' places below it.
    EXPECT_LT(page()->hint().stageBounds().bottom(), 600 - 42);
    EXPECT_GT(page()->hint().stageBounds().top(), page()->speaker().root().stageBounds().bottom());
}

/// Two markers at one place: the tiles laid there are pushed apart.
class SlotTextOverlapping : public SlotText {
  protected:
    std::vector<QPointF> markers() const override {
        return {{300, 200}, {300, 200}, {110, 136}, {485, 256}, {560, 136}, {185, 256}, {650, 256}};
    }
};

TEST_F(SlotTextOverlapping, TilesLaidOverEachOtherArePushedApartAndAWrongRowSendsThemBackToTheirMarkers) {
    const QPointF marker = QPointF(300, 200) + QPointF(0, 600);
    EXPECT_EQ(tile(0).home(), marker);
    EXPECT_EQ(tile(1).home(), marker);
    // The first test of the first pass moves tile 0 by 60 each way, and the later tests see it there.
    EXPECT_EQ(tile(0).node().pos(), marker + QPointF(60, 60));
    EXPECT_EQ(tile(1).node().pos(), marker);
    waitForSpeaker();
    auto order = inOrder();
    std::swap(order[0], order[1]);
    layQuickly(order);
    tap(page()->okButton().root());
    clock.run(2.05);
    EXPECT_TRUE(atHome(tile(0)));
    EXPECT_TRUE(atHome(tile(1)));
}

TEST_F(SlotText, TheLearnerSpellsEachWordItHears) {
    ASSERT_TRUE(learner().solvePage());
    clock.run(1);
    EXPECT_EQ(filledMarkers(), 7);
    EXPECT_TRUE(shell->screen().pokal->isVisible());
}

}  // namespace
}  // namespace tid::test
