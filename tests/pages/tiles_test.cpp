/*
 * Drives a TileBoard with a simulated pointer on a clock the tests advance, and checks that tiles
 * and slots change together. The fixture puts three tiles below three slots, and drag() makes one
 * call into a press, six moves and a release, with a frame after each step but the press. Tests
 * hang their own judgement on onDrop and onDragFrame, so it is the callback that places a dropped
 * tile.
 */
#include <gtest/gtest.h>

#include "pages/lesson.h"
#include "pages/tiles.h"

namespace tid {
namespace {

/// A page with three tiles and three slots side by side, on a stepped clock.
class Board : public ::testing::Test {
  protected:
    class TilePage final : public Page {
      public:
        explicit TilePage(LessonModule& m) : Page(m), board(*this, {.grabScale = 1.2}) {
            for (int i = 0; i < 3; ++i) {
                const double x = 150 + 250 * i;
                // With x at 150, 400 and 650 the second rectangles span 90 to 210, 340 to 460 and
                // 590 to 710.
                board.addSlot(root(), QRectF(x - 100, 200, 200, 100), QRectF(x - 60, 220, 120, 60), {x, 250});
                auto* face = root().make<Rect>(QRectF(-70, -25, 140, 50), Qt::white);
                face->setDecor(false);
                board.addTile(*face, {x, 800}, 10.0 * (i - 1));
            }
        }
        TileBoard board;
    };

    Board() {
        stage.root().add(&module->root());
        module->attach(nullShell());
    }
    TileBoard& board() const { return dynamic_cast<TilePage&>(*module->page()).board; }
    Tile& tile(int i) const { return *board().tiles()[i]; }
    Slot& slot(int i) const { return *board().slotList()[i]; }
    void drag(Tile& t, QPointF to) {
        // Read from the tile's present bounds, so a tile in mid-flight is grabbed where it is now
        // and not where it started.
        const QPointF from = t.node().stageBounds().center();
        stage.pointerDown(from);
        for (int s = 1; s <= 6; ++s) {
            stage.pointerMove(from + (to - from) * (s / 6.0));
            clock.advance(1.0 / 60);
        }
        stage.pointerUp(to);
        clock.advance(1.0 / 60);
    }

    Clock clock;
    Stage stage{clock};
    Audio audio{clock, QString()};
    Random random{3};
    ModuleContext context{stage, clock, audio, random};
    std::unique_ptr<LessonModule> module = std::make_unique<LessonModule>(
        context, QStringLiteral("tiles"),
        std::vector<PageFactory>{[](LessonModule& m) { return std::make_unique<TilePage>(m); }});
};

TEST_F(Board, AGrabbedTileGrowsPreviewsTheSlotsItMeetsAndShrinksWhenDropped) {
    std::vector<SlotLook> during;
    double scale = 0;
    board().onDrop = [&](Tile& t) {
        scale = t.node().scaleX();
        if (Slot* s = board().lastHit(t)) board().place(t, *s);
    };
    board().onDragFrame = [&](Tile& t) {
        board().preview(t);
        // Overwritten on each frame, so what remains is the end of the drag: the tile, 140 wide
        // and grown to 168, is centred on x = 400 and meets only the middle slot.
        during = {slot(0).look(), slot(1).look(), slot(2).look()};
    };
    drag(tile(0), {400, 250});
    EXPECT_EQ(during, (std::vector{SlotLook::Empty, SlotLook::Over, SlotLook::Empty}));
    EXPECT_DOUBLE_EQ(scale, 1.2);  // judged at its grab scale
    EXPECT_DOUBLE_EQ(tile(0).node().scaleX(), 1.0);
    EXPECT_EQ(tile(0).slot(), &slot(1));
    EXPECT_EQ(slot(1).occupant(), &tile(0));
    EXPECT_EQ(tile(0).node().pos(), QPointF(400, 250));
    EXPECT_EQ(tile(0).node().rotation(), 0);
}

TEST_F(Board, ATileOverTwoSlotsHitsTheLaterOne) {
    // At scale 1.2 a level tile centred here spans 191 to 359, past 210 on the left slot and 340
    // on the right one.
    const QPointF between(275, 250);  // over the inner edges of slots 0 and 1
    board().onDrop = [&](Tile& t) { EXPECT_EQ(board().lastHit(t), &slot(1)); };
    drag(tile(2), between);
}

TEST_F(Board, TilesFlyHomeTogetherWithOneCompletionAndLeaveTheirSlots) {
    board().place(tile(0), slot(0));
    board().place(tile(1), slot(1));
    int done = 0;
    board().flyHome({&tile(0), &tile(1)}, 0.5, 1.0, [&] { ++done; });
    EXPECT_EQ(slot(0).occupant(), nullptr);
    EXPECT_EQ(tile(1).slot(), nullptr);
    // The times 0.5 and 1.0 add up to 1.5 s, so nothing is reported at 1.2 s and the completion
    // has come by 1.6 s.
    clock.run(1.2);
    EXPECT_EQ(done, 0);
    clock.run(0.4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tile(0).node().pos(), tile(0).home());
    EXPECT_DOUBLE_EQ(tile(0).node().rotation(), tile(0).homeTilt());
    board().flyHome({}, 1, 0, [&] { ++done; });
    EXPECT_EQ(done, 2);  // none to send: done at once
}

TEST_F(Board, ALockedTileCannotBeGrabbedAndALockedSlotKeepsItsLook) {
    int drops = 0;
    board().onDrop = [&](Tile&) { ++drops; };
    board().lock(tile(0));
    drag(tile(0), {400, 250});
    EXPECT_EQ(drops, 0);
    EXPECT_EQ(tile(0).node().pos(), tile(0).home());
    board().unlock(tile(0));
    board().lock(slot(1));
    drag(tile(0), {400, 250});
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(slot(1).look(), SlotLook::Right);
}

TEST_F(Board, AGrabTakesATileFromItsFlightHome) {
    board().place(tile(0), slot(0));
    board().flyHome({&tile(0)}, 1.0);
    clock.run(0.3);
    board().onDrop = [&](Tile& t) { board().place(t, slot(2)); };
    drag(tile(0), {650, 250});
    // More than the 0.7 s the flight had left, so a surviving tween would by now have carried the
    // tile back to (150, 800).
    clock.run(1.0);
    EXPECT_EQ(tile(0).node().pos(), QPointF(650, 250));  // the tween no longer moves it
}

}  // namespace
}  // namespace tid
