/*
 * Drives a page where word tiles are dragged into cells to build a sentence, then checks what
 * learners would see and hear. Each test opens the page in a shell run by a stepped clock, acts
 * through simulated pointer events and reads back tiles, cells, looks and sounds. Tile i carries
 * word i of the sentence wherever it lies on the page, so tile i in cell i is the right answer.
 * Delays are measured from the last button press, with one check just before and one just after
 * the expected moment. The later tests run the same page as a single sequence, without picture or
 * speech.
 */
#include "pages/phrase_builder.h"
#include <QFontMetricsF>

#include <algorithm>
#include <map>
#include <numeric>

#include "art/grids.h"
#include "pages/page_kinds.h"
#include "platform/utf8.h"
#include "tests/harness.h"
#include "tools/learner/learner.h"

namespace tid::test {
namespace {

/// Six daily sentences of two to four words, in the order the page asks them.
PhraseBuilder daily() {
    // Only the file's base name is given here; the folder and the extension are added.
    // "jagtraffar" becomes "speaker_tid_man/jagtraffar.mp3", which the page plays from under
    // "assets/".
    const auto row = [](const char* text, const char* picture, const char* file) {
        return PhraseRow{u(text), u(picture), u("speaker_tid_man/") + u(file) + u(".mp3")};
    };
    // The word counts run 4, 2, 3, 4, 3, 2. Tests rely on them: the first sentence leaves one of
    // the page's five tiles and cells unused, and the second leaves three.
    return {.sentences = {row("Jag träffar en vän.", "act_meet_friend", "jagtraffar"),
                          row("Jag handlar.", "act_shop", "jaghandlar"),
                          row("Jag studerar svenska.", "act_study_swedish", "jagstuderar"),
                          row("Jag tittar på tv.", "act_watch_tv", "jagtittar"),
                          row("Jag lagar mat.", "act_cook", "jaglagar"),
                          row("Jag somnar.", "act_fall_asleep", "jagsomnar")}};
}

/// The page as part 9.3 of the course, in the real shell on the stepped clock.
class Builder : public ShellHarness {
  protected:
    // The module map must be complete before it is moved into the shell. The learner comes last
    // because it refers to the running shell. The closing heard() empties the list of sounds, so a
    // test sees only what it causes itself.
    void open(PhraseBuilder settings = daily()) {
        ModuleRegistry modules = standIns();
        modules[u("7_6_9")] = moduleOf(u("7_6_9"), {std::move(settings)});
        start(std::move(modules));
        clock.run(1.5);
        shell->jumpFromChild(u("9.3"));
        clock.run(0.5);
        learner = std::make_unique<Learner>(stage, audio, *shell, u(TID_RECORDINGS));
        heard();
    }
    // The page is looked up again on each call, so no test keeps a reference to an old one in the
    // fixture. Both casts are to references: another kind of module or page throws std::bad_cast
    // instead of giving a null to check.
    PhraseBuilderPage& page() const {
        return dynamic_cast<PhraseBuilderPage&>(*dynamic_cast<LessonModule&>(*shell->module()).page());
    }
    Tile& tile(int i) const { return *page().tiles()[i]; }
    Slot& cell(int i) const { return *page().cells()[i]; }
    QPointF centre(int c) const { return cell(c).root().stageBounds().center(); }
    /// Drags a tile as a finger does, a frame at a time; `during` runs on the last frame before the
    /// release.
    void drag(int t, QPointF to, const std::function<void()>& during = {}) {
        const QPointF from = tile(t).node().stageBounds().center();
        stage.pointerMove(from);
        stage.pointerDown(from);
        // The last step, s = 8, lands exactly on the target. From x = 100 to x = 500 the tile
        // moves 50 at a time, with a frame after each move so that the page can react to the cells
        // it passes. With the frame after the release, a drag takes 9/60 = 0.15 s of clock time.
        for (int s = 1; s <= 8; ++s) {
            stage.pointerMove(from + (to - from) * (s / 8.0));
            clock.advance(1.0 / 60);
        }
        if (during) during();
        stage.pointerUp(to);
        clock.advance(1.0 / 60);
    }
    void drop(int t, int c) { drag(t, centre(c)); }
    /// Tile order[k] into cell k.
    void fill(const std::vector<int>& order) {
        // The position in the list is the cell and the value is the tile: {1, 0, 2, 3} puts tile 1
        // into cell 0 and tile 0 into cell 1. A list shorter than the sentence leaves the last
        // cells empty.
        for (int k = 0; k < int(order.size()); ++k) drop(order[k], k);
    }
    /// A press and release on a button, with no time passing.
    void press(Node& n) {
        // A failed ASSERT leaves only this helper. The calling test goes on, and pressedAt keeps
        // the time of the press before.
        ASSERT_TRUE(shown(n));
        const QPointF p = n.stageBounds().center();
        stage.pointerDown(p);
        stage.pointerUp(p);
        pressedAt = clock.now();
    }
    void pressOk() { press(page().okButton()); }
    void pressHint() { press(*shell->screen().btn_tips_bg); }
    /// Runs the clock on to `seconds` after the last press.
    void runTo(double seconds) { clock.run(pressedAt + seconds - clock.now()); }
    std::vector<SlotLook> looks(int n) const {
        std::vector<SlotLook> out;
        for (int c = 0; c < n; ++c) out.push_back(cell(c).look());
        return out;
    }
    // A tile that lies in no cell gives the number of cells, not -1, because the search then ends
    // at cells().end().
    int at(int t) const {
        return int(std::find_if(page().cells().begin(), page().cells().end(),
                                [&](const auto& c) { return c->occupant() == &tile(t); }) -
                   page().cells().begin());
    }
    QStringList wordsShown() const {
        QStringList out;
        for (const auto& t : page().tiles()) out << Learner::textsIn(t->node());
        return out;
    }
    void save(const char* name) { stage.render().save(u("/tmp/pb_") + u(name) + u(".png")); }

    std::unique_ptr<Learner> learner;
    // Set only by press(), and so by pressOk() and pressHint(). Drags and tap() leave it alone,
    // which lets a test drag tiles during a pause and still measure from the button.
    double pressedAt = 0;
};

const QString kCorrect = u("assets/correct_v2.mp3"), kWrong = u("assets/wrong.mp3");

TEST_F(Builder, OpensOnTheFirstSentenceWithItsPictureAndSaysNothingUntilAsked) {
    open();
    EXPECT_EQ(shell->pointMaximum(), 6);
    EXPECT_TRUE(shown(*shell->screen().btn_tips));
    EXPECT_FALSE(shell->screen().notepad->isVisible());
    EXPECT_FALSE(shell->screen().mc_navi->isVisible());
    QStringList words = wordsShown();
    // Sorting makes the comparison independent of order. QStringList sorts by character code here,
    // so the capital in "Jag" comes before the lower-case words.
    words.sort();
    EXPECT_EQ(words, (QStringList{u("Jag"), u("en"), u("träffar"), u("vän.")}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cell(i).root().isVisible(), i < 4) << i;
        EXPECT_EQ(tile(i).node().isVisible(), i < 4) << i;
        EXPECT_EQ(tile(i).node().pos(), tile(i).home()) << i;
        EXPECT_EQ(page().hint(i).opacity(), 0) << i;
    }
    EXPECT_EQ(page().picture()->path(), look::picture(u("act_meet_friend")));
    EXPECT_TRUE(shown(page().replayPair()->button()));
    EXPECT_FALSE(page().okButton().isVisible());
    clock.run(3);
    EXPECT_TRUE(audio.playing().isEmpty());
}

TEST_F(Builder, TheReplayPlaysTheSentenceOfTheMomentEvenInThePauseAfterARightRow) {
    open();
    ReplayPair& pair = *page().replayPair();
    tap(pair.button());
    EXPECT_EQ(audio.playing(), QStringList{u("assets/speaker_tid_man/jagtraffar.mp3")});
    EXPECT_TRUE(pair.sign().isVisible());
    EXPECT_FALSE(pair.button().isVisible());
    fill({0, 1, 2, 3});  // building goes on while it plays
    learner->waitFor([&] { return audio.playing().isEmpty(); }, 5);
    EXPECT_TRUE(shown(pair.button()));
    pressOk();
    // Removes the sound of the right answer. The replay that follows already belongs to the second
    // sentence, although its picture and tiles only appear when the one-second pause is over.
    heard();
    tap(pair.button());
    EXPECT_EQ(heard(), QStringList{u("assets/speaker_tid_man/jaghandlar.mp3")});
}

TEST_F(Builder, ATileOnAFilledCellSendsItsTileHomeAndOkShowsOnlyWhileEveryCellIsFilled) {
    open();
    fill({0, 1, 2});
    EXPECT_FALSE(page().okButton().isVisible());
    drop(3, 3);
    EXPECT_TRUE(page().okButton().isVisible());  // shown when the count is reached
    // Tile 0 leaves cell 0 for cell 1, where tile 1 lies. The two do not change places: tile 1
    // goes home and cell 0 stays empty, so three of four cells are filled and OK disappears.
    drop(0, 1);
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(cell(0).occupant(), nullptr);
    EXPECT_EQ(tile(1).slot(), nullptr);
    EXPECT_EQ(tile(1).node().pos(), tile(1).home());
    EXPECT_EQ(tile(1).node().rotation(), tile(1).homeTilt());
    EXPECT_FALSE(page().okButton().isVisible());  // cell 0 is empty again
    EXPECT_EQ(looks(4), (std::vector{SlotLook::Empty, SlotLook::Filled, SlotLook::Filled, SlotLook::Filled}));
    drop(1, 0);
    EXPECT_TRUE(page().okButton().isVisible());
    pressOk();
    // The row now holds tiles 1, 0, 2, 3. Each cell is judged by itself, so the two at the end are
    // right even though the row as a whole is wrong.
    EXPECT_EQ(looks(4), (std::vector{SlotLook::Wrong, SlotLook::Wrong, SlotLook::Right, SlotLook::Right}));
    EXPECT_TRUE(heard().contains(kWrong));
    EXPECT_FALSE(page().okButton().isVisible());
}

TEST_F(Builder, ATileDroppedOffTheCellsGoesHomeAndOneDroppedOnItsOwnCellStays) {
    open();
    drop(2, 1);
    // Let go slightly off the centre of its own cell, the tile must return to the exact snap
    // position and not stay 12 and 6 units away.
    drag(2, centre(1) + QPointF(12, 6));
    EXPECT_EQ(at(2), 1);
    EXPECT_EQ(tile(2).node().pos(), cell(1).snap());
    drag(2, {400, 1120});
    EXPECT_EQ(tile(2).node().pos(), tile(2).home());
    EXPECT_EQ(cell(1).occupant(), nullptr);
    EXPECT_EQ(tile(2).slot(), nullptr);
}

// Once a tile has landed, only the cell under it looks taken: neither a second cell it was let go across
// nor one it passed over keeps the look of the drag.
TEST_F(Builder, ATileAcrossTwoCellsLightsBothAndEndsInOneWhichAloneThenLooksTaken) {
    open();
    // At the midpoint the tile touches both cells equally. Both light up during the drag, but only
    // one may take the tile, and here it is cell 1, the one with the lower index.
    const QPointF between = (centre(1) + centre(2)) / 2;
    std::vector<SlotLook> during;
    drag(0, between, [&] { during = looks(4); });
    EXPECT_EQ(during, (std::vector{SlotLook::Empty, SlotLook::Over, SlotLook::Over, SlotLook::Empty}));
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(cell(2).occupant(), nullptr);
    EXPECT_EQ(looks(4), (std::vector{SlotLook::Empty, SlotLook::Filled, SlotLook::Empty, SlotLook::Empty}));

    // Tile 1 is carried over cell 3 and let go on cell 0.
    const QPointF from = tile(1).node().stageBounds().center();
    stage.pointerMove(from);
    stage.pointerDown(from);
    // The repeated centre(3) keeps the tile over cell 3 for a second frame, and the look must be
    // Over in both. Only then does it move on, so that the look left behind on cell 3 can be
    // checked after the release.
    for (const QPointF p : {centre(3), centre(3), centre(0)}) {
        stage.pointerMove(p);
        clock.advance(1.0 / 60);
        if (p == centre(3)) {
            EXPECT_EQ(cell(3).look(), SlotLook::Over);
        }
    }
    stage.pointerUp(centre(0));
    clock.advance(1.0 / 60);
    EXPECT_EQ(at(1), 0);
    EXPECT_EQ(looks(4), (std::vector{SlotLook::Filled, SlotLook::Filled, SlotLook::Empty, SlotLook::Empty}));
}

TEST_F(Builder, ATileHeldTiltedAndEnlargedOverACellMeetsNeitherItsNeighboursNorTheirTiles) {
    open();
    // The tile with the steepest tilt is held over cell 1, between two filled cells.
    std::vector<int> byTilt{0, 1, 2, 3};
    // The tilts are read at run time, so the test picks the steepest tile itself instead of naming
    // one. The next two by tilt fill the cells on either side, which makes this the tightest case
    // among the four tiles.
    std::sort(byTilt.begin(), byTilt.end(),
              [&](int a, int b) { return std::abs(tile(a).homeTilt()) > std::abs(tile(b).homeTilt()); });
    ASSERT_GE(std::abs(tile(byTilt[0]).homeTilt()), 2);
    drop(byTilt[1], 0);
    drop(byTilt[2], 2);
    drag(byTilt[0], centre(1), [&] {
        const Node& held = tile(byTilt[0]).node();
        EXPECT_DOUBLE_EQ(held.scaleX(), 1.1);
        EXPECT_NE(held.rotation(), 0);
        EXPECT_EQ(looks(4),
                  (std::vector{SlotLook::Filled, SlotLook::Over, SlotLook::Filled, SlotLook::Empty}));
        // The bounding box of a turned tile includes corners in which nothing is drawn, so boxes
        // could meet while the tiles do not. The check is therefore on pixels.
        EXPECT_FALSE(pixelsOverlap(held, tile(byTilt[1]).node()));
        EXPECT_FALSE(pixelsOverlap(held, tile(byTilt[2]).node()));
    });
    EXPECT_EQ(at(byTilt[0]), 1);
}

TEST_F(Builder, FiveLongWordsTheirCellsOkAndThePictureFitThePageApart) {
    open({.sentences = {{u("Jag studerar svenska tillsammans imorgon."), u("act_study_swedish"),
                         u("speaker_tid_man/jagstuderar.mp3")}}});
    fill({0, 1, 2});  // tiles in cells as well as at their start places
    pressHint();
    clock.run(1.2);
    std::vector<QRectF> boxes{page().picture()->stageBounds(), page().okButton().stageBounds(),
                              page().replayPair()->button().stageBounds()};
    for (int i = 0; i < 5; ++i) {
        boxes.push_back(cell(i).root().stageBounds());
        // A tile in a cell necessarily overlaps that cell, so only tiles at their start places
        // count. With three of five placed, the list holds 3 + 5 + 2 = 10 boxes. OK is among them
        // although it is not shown yet, since its place must be free when it appears.
        if (!tile(i).slot()) boxes.push_back(tile(i).node().stageBounds());
        const Text& w = page().word(i);
        EXPECT_LE(QFontMetricsF(w.font()).horizontalAdvance(w.text()), w.box().width()) << "too long: " << i;
        EXPECT_LE(page().hint(i).stageBounds().width(), cell(i).root().stageBounds().width());
    }
    const QRectF area = look::kPageArea;
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        EXPECT_TRUE(area.contains(boxes[a])) << a;
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(boxes[a].intersects(boxes[b])) << a << " " << b;
    }
}

TEST_F(Builder, ARightRowEarnsAPointAndTheNextSentenceFollowsOneSecondLater) {
    open();
    fill({0, 1, 2, 3});
    pressOk();
    EXPECT_TRUE(heard().contains(kCorrect));
    EXPECT_EQ(looks(4), std::vector<SlotLook>(4, SlotLook::Right));
    EXPECT_FALSE(page().okButton().isVisible());
    const QPointF lying = tile(0).node().pos();
    // The drag uses up 0.15 s, which stays well inside the one-second pause. The next runTo()
    // still counts from the press on OK, so this time does not shift the checks.
    drag(0, {400, 1120});  // tiles take no input while judged
    EXPECT_EQ(tile(0).node().pos(), lying);
    runTo(0.97);
    EXPECT_EQ(page().picture()->path(), look::picture(u("act_meet_friend")));
    EXPECT_TRUE(shell->screen().markers[0].filled->isVisible());
    runTo(1.02);
    EXPECT_EQ(page().picture()->path(), look::picture(u("act_shop")));
    QStringList words = wordsShown();
    words.sort();
    EXPECT_EQ(words, (QStringList{u("Jag"), u("handlar.")}));
    EXPECT_EQ(looks(2), std::vector<SlotLook>(2, SlotLook::Empty));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tile(i).node().pos(), tile(i).home()) << i;
    EXPECT_FALSE(page().okButton().isVisible());
}

TEST_F(Builder, AWrongRowShowsItsRightCellsForOneSecondThenEveryTileGoesBackToAStartPlace) {
    open();
    fill({0, 1, 3, 2});
    pressOk();
    EXPECT_TRUE(heard().contains(kWrong));
    EXPECT_EQ(looks(4), (std::vector{SlotLook::Right, SlotLook::Right, SlotLook::Wrong, SlotLook::Wrong}));
    runTo(0.97);
    EXPECT_EQ(tile(0).node().pos(), cell(0).snap());
    EXPECT_EQ(cell(2).look(), SlotLook::Wrong);
    runTo(1.02);
    // The homes are read after the reset, so the check holds whether a tile returns to its earlier
    // place or is given a new one.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tile(i).node().pos(), tile(i).home()) << i;
        EXPECT_EQ(tile(i).slot(), nullptr) << i;
    }
    EXPECT_EQ(looks(4), std::vector<SlotLook>(4, SlotLook::Empty));
    EXPECT_EQ(page().picture()->path(), look::picture(u("act_meet_friend")));
    EXPECT_FALSE(page().okButton().isVisible());
    EXPECT_FALSE(shell->screen().markers[0].filled->isVisible());
    fill({0, 1, 2, 3});  // the same sentence, built again
    pressOk();
    EXPECT_TRUE(heard().contains(kCorrect));
}

TEST_F(Builder, TheTilesNeverLieInTheOrderOfTheirSentence) {
    open();
    // One look could pass by luck. If four tiles were dealt purely at random, the forbidden order
    // would come up once in 24 deals, so 30 rounds would meet it with a chance of about 72%.
    for (int round = 0; round < 30; ++round) {
        std::vector<int> byPlace{0, 1, 2, 3};  // in reading order of their start places
        std::sort(byPlace.begin(), byPlace.end(), [&](int a, int b) {
            const QPointF p = tile(a).home(), q = tile(b).home();
            return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
        });
        EXPECT_NE(byPlace, (std::vector{0, 1, 2, 3})) << round;
        // A wrong row on purpose: it sends the tiles back and keeps the same four-word sentence. A
        // right row would move on to a sentence of two words.
        fill({1, 0, 2, 3});
        pressOk();
        runTo(1.02);
    }
}

TEST_F(Builder, ASentencesTilesLieInFullRowsOfThreeCentredOnThePageWithNoPlaceLeftEmpty) {
    open();
    for (int sentence = 0; sentence < 3; ++sentence) {
        // The map sorts its keys, so the rows are visited from top to bottom. Tiles count as one
        // row only if their y values are exactly equal.
        std::map<double, std::vector<double>> rows;  // the x of each tile in use, by its row's y
        int used = 0;
        for (const auto& t : page().tiles()) {
            if (!t->node().isVisible()) continue;
            rows[t->home().y()].push_back(t->home().x());
            ++used;
        }
        ASSERT_GE(used, 2);
        int left = used;
        for (auto& [y, xs] : rows) {
            // Each row must take as many tiles as remain, up to three: four tiles give rows of 3
            // and 1, three give one row of 3, and two give one row of 2.
            EXPECT_EQ(int(xs.size()), std::min(left, 3)) << "sentence " << sentence << ", row " << y;
            left -= int(xs.size());
            const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
            // Centred on x = 400 means that the outermost positions add up to 800, such as 250 and
            // 550. A row with a single tile has the same value twice and must stand at 400.
            EXPECT_NEAR(*lo + *hi, 800, 0.5) << "sentence " << sentence << ", row " << y;
        }
        std::vector<int> order(used);
        std::iota(order.begin(), order.end(), 0);
        fill(order);
        pressOk();
        runTo(1.02);
    }
}

TEST_F(Builder, TwoTilesOfTheSameWordAreJudgedByTheirOwnCells) {
    open({.sentences = {{u("Jag läser och läser mycket."), u("act_read"), {}}}});
    ASSERT_EQ(page().word(1).text(), page().word(3).text());
    // Tiles 1 and 3 both read "läser", so this row looks exactly like the sentence. It is still
    // judged wrong in cells 1 and 3, because the tile's own index decides and not its text.
    fill({0, 3, 2, 1, 4});
    pressOk();
    EXPECT_TRUE(heard().contains(kWrong));
    EXPECT_EQ(looks(5), (std::vector{SlotLook::Right, SlotLook::Wrong, SlotLook::Right, SlotLook::Wrong,
                                     SlotLook::Right}));
}

TEST_F(Builder, ATwoWordSentenceUsesTwoCellsAndNoHiddenCellTakesALookATileOrAHint) {
    open();
    fill({0, 1, 2, 3});
    pressOk();
    clock.run(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cell(i).root().isVisible(), i < 2) << i;
    std::vector<SlotLook> during;
    // All five looks are recorded, hidden cells included. The tile is held where the third cell
    // would be, and if hidden cells still took part in the drag, that one would show Over.
    drag(0, centre(2), [&] { during = looks(5); });  // where the hidden third cell lies
    EXPECT_EQ(during, std::vector<SlotLook>(5, SlotLook::Empty));
    EXPECT_EQ(tile(0).node().pos(), tile(0).home());
    drop(1, 0);
    EXPECT_FALSE(page().okButton().isVisible());
    drop(0, 1);
    EXPECT_TRUE(page().okButton().isVisible());
    pressHint();
    clock.run(1.2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shown(page().hint(i)) && page().hint(i).opacity() > 0, i < 2) << i;
}

TEST_F(Builder, TheHintFadesTheWordsInAtTheirCellsAndASecondPressStartsItAgain) {
    open();
    const Text& hint = page().hint(2);
    EXPECT_EQ(hint.text(), u("en"));
    pressHint();
    runTo(0.48);
    EXPECT_EQ(hint.opacity(), 0);
    // Halfway through the fade-in, which starts about 0.5 s after the press and is complete at
    // about 1 s. The wide limits of 0.2 and 0.9 accept any reasonable curve between the two ends.
    runTo(0.75);
    EXPECT_GT(hint.opacity(), 0.2);
    EXPECT_LT(hint.opacity(), 0.9);
    runTo(1.02);
    EXPECT_DOUBLE_EQ(hint.opacity(), 1);
    runTo(2.98);
    EXPECT_DOUBLE_EQ(hint.opacity(), 1);
    runTo(3.52);
    EXPECT_EQ(hint.opacity(), 0);
    runTo(3.6);
    pressHint();  // again, while it is shown
    runTo(1.02);
    EXPECT_DOUBLE_EQ(hint.opacity(), 1);
    // This press comes 1.02 s after the one before, whose fade-out would begin about 2 s from now
    // and be over by about 2.5 s. Full opacity at 2.98 s shows that it was cancelled.
    pressHint();  // and again: the earlier fade-out no longer counts
    EXPECT_LT(hint.opacity(), 0.1);
    runTo(2.98);
    EXPECT_DOUBLE_EQ(hint.opacity(), 1);
    runTo(3.52);
    EXPECT_EQ(hint.opacity(), 0);
}

TEST_F(Builder, TheLastRightRowAwardsTheLastPointAtOnceAndShowsTheNavigationOneSecondLater) {
    open();
    for (int s = 0; s < 5; ++s) {
        std::vector<int> order;
        // Tiles in use have the lowest indices, so counting stops at the first hidden one. This
        // gives the right order for any length of sentence: {0, 1} for two words, {0, 1, 2, 3} for
        // four.
        for (int i = 0; i < 5 && tile(i).node().isVisible(); ++i) order.push_back(i);
        fill(order);
        pressOk();
        clock.run(1.5);
    }
    EXPECT_EQ(page().picture()->path(), look::picture(u("act_fall_asleep")));
    fill({0, 1});
    pressOk();
    EXPECT_TRUE(shell->screen().pokal->isVisible());  // all six: the trophy
    runTo(0.97);
    EXPECT_FALSE(shell->screen().mc_navi->isVisible());
    runTo(1.02);
    EXPECT_TRUE(shell->screen().mc_navi->isVisible());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(tile(i).node().isVisible()) << i;
        EXPECT_FALSE(cell(i).root().isVisible()) << i;
    }
    EXPECT_FALSE(page().okButton().isVisible());
    EXPECT_FALSE(page().replayPair()->button().isVisible());
    EXPECT_EQ(page().picture()->path(), look::picture(u("act_fall_asleep")));
    // The hint must keep working once the page is solved: the words appear at the places of the
    // cells even though the cells themselves are hidden.
    pressHint();
    clock.run(1.2);
    EXPECT_TRUE(shown(page().hint(1)));
    EXPECT_EQ(page().hint(1).text(), u("somnar."));
    EXPECT_DOUBLE_EQ(page().hint(1).opacity(), 1);
}

TEST_F(Builder, TheLearnerBuildsEachSentenceItHearsFromTheReplayButton) {
    open();
    ASSERT_TRUE(learner->solvePage());
    clock.run(1);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(shell->screen().markers[i].filled->isVisible()) << i;
}

// ---- a single sequence ----

PhraseBuilder week() {
    // Only the text is given. Picture and recording stay empty, and the seven words make one long
    // row to be put in order.
    return {.sentences = {{u("måndag tisdag onsdag torsdag fredag lördag söndag")}},
            .form = PhraseBuilder::Form::SingleSequence};
}

TEST_F(Builder, ASingleSequenceHasACellPerWordAndNothingSpokenAndAwardsAllAtItsEnd) {
    open(week());
    // One point for each word, not one for the sequence. All seven are awarded together when the
    // whole row is right.
    EXPECT_EQ(shell->pointMaximum(), 7);
    EXPECT_TRUE(shell->screen().notepad->isVisible());  // left as the part showed it
    EXPECT_EQ(page().replayPair(), nullptr);
    EXPECT_EQ(page().picture(), nullptr);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(cell(i).root().isVisible()) << i;
    fill({1, 0, 2, 3, 4, 5, 6});
    pressOk();
    EXPECT_TRUE(heard().contains(kWrong));
    runTo(1.02);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(tile(i).node().pos(), tile(i).home()) << i;
    fill({0, 1, 2, 3, 4, 5, 6});
    pressOk();
    // Here the sound and the trophy both wait for the one-second pause, whereas with separate
    // sentences the sound comes at the press. The empty list covers the whole time since the wrong
    // answer, so the press on OK must have been silent too.
    runTo(0.97);
    EXPECT_FALSE(shell->screen().pokal->isVisible());
    EXPECT_TRUE(heard().isEmpty());
    runTo(1.02);
    EXPECT_TRUE(heard().contains(kCorrect));
    EXPECT_TRUE(shell->screen().pokal->isVisible());
    EXPECT_TRUE(shell->screen().mc_navi->isVisible());
}

TEST_F(Builder, ASingleSequenceStandsInOneColumnInItsOrderWithItsTilesAndOkBesideIt) {
    open(week());
    std::vector<QRectF> boxes;
    for (int i = 0; i < 7; ++i) {
        const QRectF c = cell(i).root().stageBounds();
        if (i > 0) {
            const QRectF above = cell(i - 1).root().stageBounds();
            EXPECT_DOUBLE_EQ(c.left(), above.left()) << i;
            EXPECT_GT(c.top(), above.bottom()) << i;
        }
        const Text& w = page().word(i);
        EXPECT_LE(QFontMetricsF(w.font()).horizontalAdvance(w.text()), w.box().width()) << i;
        boxes.push_back(c);
        // The boxes are copied before the tiles are moved. After fill() each tile would lie on its
        // cell and every such pair would overlap.
        boxes.push_back(tile(i).node().stageBounds());
    }
    fill({0, 1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(page().okButton().isVisible());
    const QRectF ok = page().okButton().stageBounds();
    // The first and last cells joined give the extent of the whole column, since the loop above
    // has shown that the cells share a left edge and follow one another downwards.
    const QRectF column = cell(0).root().stageBounds().united(cell(6).root().stageBounds());
    EXPECT_GT(ok.left(), column.right());
    EXPECT_GE(ok.top(), column.top());
    EXPECT_LE(ok.bottom(), column.bottom());
    boxes.push_back(ok);
    // The tiles at their start places, the cells and OK: all on the page, none over another.
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        EXPECT_TRUE(look::kPageArea.contains(boxes[a])) << a;
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(boxes[a].intersects(boxes[b])) << a << " " << b;
    }
}

TEST_F(Builder, TheLearnerPutsTheDaysOfASingleSequenceInTheOrderOfTheWeek) {
    // This form has no replay button, so the learner has to solve it without hearing a recording.
    open(week());
    EXPECT_TRUE(learner->solvePage());
}

}  // namespace
}  // namespace tid::test
