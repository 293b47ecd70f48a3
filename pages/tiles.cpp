/*
 * Lets the learner drag tiles between their homes and a board's slots, one tile at a time. grab
 * starts a drag and listens for its end and its frames; release undoes this and passes the tile to
 * onDrop, from which it can be placed or sent home. A tile and its slot point at each other, and
 * place, takeOff and flyHome update both sides. The OK button and the fading hint at the end stand
 * apart from the board.
 */
#include "pages/tiles.h"

#include <algorithm>

#include "art/palette.h"
#include "pages/lesson.h"

namespace tid {

Tile::Tile(Node& node, QPointF home, double tilt) : node_(&node), home_(home), tilt_(tilt) {}

// Only notes the new home; the tile goes there at the next jumpHome or flyHome.
void Tile::setHome(QPointF home, double tilt) {
    home_ = home;
    tilt_ = tilt;
}

Slot::Slot(Node& parent, QRectF box, QRectF hitArea, QPointF snap) : drawnBox_(box), box_(box), snap_(snap) {
    root_ = parent.make<Node>();
    // Draws the first look directly, because setLook returns early when the look is unchanged.
    show(look_);
    // Opaque for the pixel-precise test, which draws it although it is never shown.
    shape_ = parent.make<Rect>(hitArea, Qt::black);
    shape_->setVisible(false);
    shape_->setMouseEnabled(false);
}

void Slot::setLook(SlotLook look) {
    if (look_ == look) return;
    look_ = look;
    show(look);
}

// Each look gets a node of its own on first use, which is kept and shown again later. The
// reference `drawn` writes the new node into the map.
void Slot::show(SlotLook look) {
    Painted*& drawn = drawn_[look];
    if (!drawn) {
        drawn = root_->make<Painted>(drawnBox_,
                                     [look](QPainter& p, const QRectF& r) { look::paintSlot(p, r, look); });
        drawn->setZValue(0);  // under what the box holds
    }
    for (const auto& [each, node] : drawn_) node->setVisible(each == look);
}

// The hit shape is a child of the parent, not of root_, so it has to be moved separately.
// drawnBox_ stays as it is: it is in root_'s own coordinates, and looks drawn later still fit.
void Slot::moveBy(QPointF by) {
    root_->moveTo(root_->pos() + by);
    shape_->moveTo(shape_->pos() + by);
    box_.translate(by);
    snap_ += by;
}

TileBoard::TileBoard(Page& page, TileRules rules) : page_(page), rules_(rules) {
    onDragFrame = [this](Tile& t) { preview(t); };
}

Tile& TileBoard::addTile(Node& node, QPointF home, double tilt) {
    // Tiles are held by pointer, so the reference in the Down listener stays good while the list
    // grows.
    tiles_.push_back(std::make_unique<Tile>(node, home, tilt));
    Tile& t = *tiles_.back();
    node.moveTo(home);
    node.setRotation(tilt);
    node.setHandCursor(true);
    t.downHandler_ = node.on(PointerType::Down, [this, &t](PointerEvent&) { grab(t); });
    return t;
}

Slot& TileBoard::addSlot(Node& parent, QRectF box, QRectF hitArea, QPointF snap) {
    slots_.push_back(std::make_unique<Slot>(parent, box, hitArea, snap));
    return *slots_.back();
}

int TileBoard::indexOf(const Slot* slot) const {
    for (int i = 0; i < int(slots_.size()); ++i)
        if (slots_[i].get() == slot) return i;
    return -1;
}

int TileBoard::indexOf(const Tile* tile) const {
    for (int i = 0; i < int(tiles_.size()); ++i)
        if (tiles_[i].get() == tile) return i;
    return -1;
}

bool TileBoard::meets(const Tile& tile, const Slot& slot) const {
    return rules_.overlap == TileRules::Overlap::Pixels ? pixelsOverlap(tile.node(), slot.shape())
                                                        : boundsOverlap(tile.node(), slot.shape());
}

// When a tile meets several slots, the one added last wins. Hidden slots are passed over, but
// locked ones are not.
Slot* TileBoard::lastHit(const Tile& tile) const {
    Slot* hit = nullptr;
    for (const auto& s : slots_)
        if (s->root().isVisible() && meets(tile, *s)) hit = s.get();
    return hit;
}

// Several slots can light up at once. Locked ones are left alone and keep their look.
void TileBoard::preview(const Tile& tile) {
    for (const auto& s : slots_) {
        if (s->locked()) continue;
        if (meets(tile, *s))
            s->setLook(SlotLook::Over);
        else
            s->rest();
    }
}

void TileBoard::grab(Tile& tile) {
    if (tile.locked_ || dragged_) return;
    dragged_ = &tile;
    Node& n = tile.node();
    // The grab takes the tile from whatever moves it.
    page_.clock().killTweensOf(n);
    // Counts the tile as landed for a flyHome it was caught in; otherwise that flight's `done`
    // would wait for it forever.
    tile.land();
    if (rules_.raiseOnGrab) n.raiseToTop();
    if (rules_.uprightOnGrab) n.setRotation(0);
    page_.stage().startDrag(n);
    n.setScaleBoth(rules_.grabScale * normalScale_);
    upHandler_ = n.on(PointerType::Up, [this](PointerEvent&) { release(); });
    frameHook_ = page_.scope().everyFrame([this] {
        if (dragged_ && onDragFrame) onDragFrame(*dragged_);
    });
    if (onGrab) onGrab(tile);
}

void TileBoard::release() {
    Tile* tile = dragged_;
    if (!tile) return;
    // Cleared before onDrop, so that a second release does nothing and a new grab is possible.
    dragged_ = nullptr;
    page_.stage().stopDrag();
    page_.scope().cancelFrame(frameHook_);
    tile->node().off(upHandler_);
    // With dropAtGrabScale the tile keeps its grabbed size during onDrop, so overlap tests made
    // there measure that size. It is back to normal afterwards in either case.
    if (!rules_.dropAtGrabScale) tile->node().setScaleBoth(normalScale_);
    if (onDrop) onDrop(*tile);
    tile->node().setScaleBoth(normalScale_);
}

void TileBoard::place(Tile& tile, Slot& slot) {
    if (tile.slot_ && tile.slot_ != &slot) takeOff(tile);
    tile.slot_ = &slot;
    slot.occupant_ = &tile;
    tile.node().moveTo(slot.snap());
    tile.node().setRotation(0);
}

void TileBoard::takeOff(Tile& tile) {
    if (Slot* s = tile.slot_) {
        // Another tile may have been placed in the slot since; its claim is kept.
        if (s->occupant_ == &tile) s->occupant_ = nullptr;
        s->setLook(SlotLook::Empty);
    }
    tile.slot_ = nullptr;
}

void TileBoard::jumpHome(Tile& tile) {
    takeOff(tile);
    page_.clock().killTweensOf(tile.node());
    tile.land();
    tile.node().moveTo(tile.home());
    tile.node().setRotation(tile.homeTilt());
}

void TileBoard::flyHome(const std::vector<Tile*>& tiles, double seconds, double delay,
                        std::function<void()> done) {
    // With no tile to land, nothing would ever call `done`, so it is called at once.
    if (tiles.empty()) {
        if (done) done();
        return;
    }
    // One count shared by all the flights: with 3 tiles it goes 2, 1, 0, and the last landing
    // calls `done`.
    auto left = std::make_shared<int>(int(tiles.size()));
    auto finished = std::make_shared<std::function<void()>>(std::move(done));
    for (Tile* t : tiles) {
        // Slots are free from the start of the flight, not from its end. Unlike in takeOff, their
        // looks stay as they are.
        if (t->slot_ && t->slot_->occupant_ == t) t->slot_->occupant_ = nullptr;
        t->slot_ = nullptr;
        t->landed_ = [left, finished] {
            if (--*left == 0 && *finished) (*finished)();
        };
        page_.scope().tween(t->node(), seconds,
                            TweenTo{.x = t->home().x(), .y = t->home().y(), .rotation = t->homeTilt()},
                            {.delay = delay, .onComplete = [t] { t->land(); }});
    }
}

void TileBoard::lock(Tile& tile) {
    tile.locked_ = true;
    tile.node().setHandCursor(false);
}

void TileBoard::unlock(Tile& tile) {
    tile.locked_ = false;
    tile.node().setHandCursor(true);
}

void TileBoard::lock(Slot& slot) {
    slot.locked_ = true;
    slot.setLook(SlotLook::Right);
}

OkButton::OkButton(Node& parent, QRectF box) {
    root_ =
        parent.make<Painted>(box, [this](QPainter& p, const QRectF& r) { look::paintOkButton(p, r, look_); });
    root_->setHandCursor(true);
    // The text takes no pointer events of its own, so the listeners on the root cover the whole
    // button.
    root_->setMouseChildren(false);
    root_->setDecor(false);
    auto* text = root_->make<Text>(QStringLiteral("OK"), look::kWordSize, palette::card);
    text->setBold(true);
    text->setWidth(box.width());
    text->setAlign(Align::Center);
    text->moveTo(box.left(), box.top() + (box.height() - text->box().height()) / 2);
    root_->on(PointerType::Over, [this](PointerEvent&) { setLook(OkLook::Hover); });
    root_->on(PointerType::Out, [this](PointerEvent&) { setLook(OkLook::Idle); });
}

void OkButton::onClick(std::function<void()> fn) {
    root_->on(PointerType::Click, [fn = std::move(fn)](PointerEvent&) { fn(); });
}

void OkButton::setLook(OkLook look) {
    look_ = look;
    // The painter reads look_ only when it paints, so a new look needs a repaint.
    root_->refresh();
}

// Both delays count from the call. With a fade of 1, inDelay 2 and outDelay 8, the hint is full
// from 3 to 8 and gone at 9. Earlier fades are killed first, so a repeated call starts afresh. The
// field ends at opacity 0 but stays visible as a node.
void fadeHint(Page& page, Node& field, HintTiming timing) {
    page.clock().killTweensOf(field);
    field.setOpacity(0);
    field.setVisible(true);
    page.scope().tween(field, timing.fade, TweenTo{.alpha = 1.0}, {.delay = timing.inDelay});
    page.scope().tween(field, timing.fade, TweenTo{.alpha = 0.0}, {.delay = timing.outDelay});
}

}  // namespace tid
