#pragma once

#include <QPointF>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "art/looks.h"
#include "platform/node.h"

namespace tid {

class Page;
using look::OkLook;
using look::SlotLook;
class Slot;

/// A piece the learner drags: a label, a letter, a word or a picture. It has a home place and tilt to
/// go back to, and lies on at most one slot.
class Tile {
  public:
    Tile(Node& node, QPointF home, double tilt);
    Node& node() const { return *node_; }
    QPointF home() const { return home_; }
    double homeTilt() const { return tilt_; }
    /// Moves the home; the tile stays where it is until sent home.
    void setHome(QPointF home, double tilt);
    /// The slot it lies on, or null.
    Slot* slot() const { return slot_; }
    /// A locked tile cannot be grabbed.
    bool locked() const { return locked_; }

  private:
    friend class TileBoard;
    Node* node_;
    QPointF home_;
    double tilt_;
    Slot* slot_ = nullptr;
    bool locked_ = false;
    int downHandler_ = 0;
    std::function<void()> landed_;  // while it flies home: what its landing tells
    void land() {
        if (auto landed = std::move(landed_)) {
            landed_ = nullptr;
            landed();
        }
    }
};

/// A place that takes a tile: its look as a typed state, the area a dropped tile must meet, and the snap
/// point where a placed tile lies. A locked slot takes neither tiles nor preview looks.
class Slot {
  public:
    /// `box` is what shows; `hitArea` and `snap` are in the same units, those of `parent`.
    Slot(Node& parent, QRectF box, QRectF hitArea, QPointF snap);
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Node& root() const { return *root_; }
    /// The area a tile must meet: opaque, and never shown.
    Node& shape() const { return *shape_; }
    QPointF snap() const { return snap_; }
    QRectF box() const { return box_; }
    SlotLook look() const { return look_; }
    void setLook(SlotLook look);
    /// Moves what shows, the area and the snap point together; a tile on it stays where it lies.
    void moveBy(QPointF by);
    Tile* occupant() const { return occupant_; }
    bool locked() const { return locked_; }
    /// Back to the look of its content: Filled with a tile on it, else Empty.
    void rest() { setLook(occupant_ ? SlotLook::Filled : SlotLook::Empty); }

  private:
    friend class TileBoard;
    void show(SlotLook look);
    Node* root_;
    QRectF drawnBox_;  // the box as its looks are drawn, in the root's units
    // One drawing for each look it has shown, the current one alone visible: a look that comes back, as
    // when a card passes over the box and off it again, is shown as it was kept, not drawn again.
    std::map<SlotLook, Painted*> drawn_;
    Node* shape_;
    QRectF box_;
    QPointF snap_;
    SlotLook look_ = SlotLook::Empty;
    Tile* occupant_ = nullptr;
    bool locked_ = false;
};

/// How tiles behave while they are dragged and dropped.
struct TileRules {
    /// Scale of a grabbed tile relative to its normal scale; 1 keeps it.
    double grabScale = 1.1;
    /// Whether the drop is judged with the tile at its grab scale (or back at its normal scale).
    bool dropAtGrabScale = true;
    /// Whether a grabbed tile turns upright at once.
    bool uprightOnGrab = false;
    /// Whether a grabbed tile is raised above everything beside it (or keeps its place in the stack).
    bool raiseOnGrab = true;
    /// How a tile meets a slot: by their boxes, or by shared fully opaque pixels.
    enum class Overlap { Bounds, Pixels } overlap = Overlap::Bounds;
};

/// Tiles and slots of one page, and the drag between them: grab (raise, capture, grab scale), a preview
/// on every frame of the drag, release, snap, sending home, locking. The page's kind adds its rules
/// through `onDragFrame` and `onDrop`; everything it starts is owned by the page.
class TileBoard {
  public:
    TileBoard(Page& page, TileRules rules);
    TileBoard(const TileBoard&) = delete;
    TileBoard& operator=(const TileBoard&) = delete;

    Tile& addTile(Node& node, QPointF home, double tilt);
    Slot& addSlot(Node& parent, QRectF box, QRectF hitArea, QPointF snap);
    const std::vector<std::unique_ptr<Tile>>& tiles() const { return tiles_; }
    const std::vector<std::unique_ptr<Slot>>& slotList() const { return slots_; }
    int indexOf(const Slot* slot) const;
    int indexOf(const Tile* tile) const;
    /// The tile being dragged, or null.
    Tile* dragged() const { return dragged_; }
    double normalScale() const { return normalScale_; }
    void setNormalScale(double s) { normalScale_ = s; }

    /// Runs on every frame of a drag; the default shows the preview.
    std::function<void(Tile&)> onDragFrame;
    /// Runs at the release of a tile, which no longer follows the pointer.
    std::function<void(Tile&)> onDrop;
    /// Runs at a grab, after the tile is raised.
    std::function<void(Tile&)> onGrab;

    /// Whether the tile, as shown, meets the slot's area.
    bool meets(const Tile& tile, const Slot& slot) const;
    /// The last slot in index order that the tile meets, or null.
    Slot* lastHit(const Tile& tile) const;
    /// Every unlocked slot shows Over while the tile meets it, else the look of its content.
    void preview(const Tile& tile);

    /// The tile leaves any slot it lies on and lies on this one, at its snap point and upright.
    void place(Tile& tile, Slot& slot);
    /// The tile leaves its slot, which shows Empty; the tile stays where it is.
    void takeOff(Tile& tile);
    /// The tile is at home at once, on no slot.
    void jumpHome(Tile& tile);
    /// The tiles leave their slots and fly home over `seconds` after `delay`; `done` runs once, when the
    /// last is home or grabbed on its way (at once for none).
    void flyHome(const std::vector<Tile*>& tiles, double seconds, double delay = 0,
                 std::function<void()> done = {});
    void lock(Tile& tile);
    void unlock(Tile& tile);
    /// The slot is fixed in its Right look with its tile.
    void lock(Slot& slot);

  private:
    void grab(Tile& tile);
    void release();

    Page& page_;
    TileRules rules_;
    double normalScale_ = 1;
    std::vector<std::unique_ptr<Tile>> tiles_;
    std::vector<std::unique_ptr<Slot>> slots_;
    Tile* dragged_ = nullptr;
    int frameHook_ = 0;
    int upHandler_ = 0;
};

/// The OK button (`mc_ok`): a plate with "OK", its hover look while the pointer is over it.
class OkButton {
  public:
    OkButton(Node& parent, QRectF box);
    OkButton(const OkButton&) = delete;
    OkButton& operator=(const OkButton&) = delete;
    Node& root() const { return *root_; }
    OkLook look() const { return look_; }
    void onClick(std::function<void()> fn);
    void setVisible(bool shown) { root_->setVisible(shown); }
    bool isVisible() const { return root_->isVisible(); }

  private:
    void setLook(OkLook look);
    Painted* root_;
    OkLook look_ = OkLook::Idle;
};

/// When a hint shows: it fades in over `fade` seconds after `inDelay`, and out over `fade` seconds after
/// `outDelay`, both counted from the press.
struct HintTiming {
    double inDelay = 0;
    double outDelay = 5;
    double fade = 0.5;
};
/// Fades a hint field in and out; a second press starts it again.
void fadeHint(Page& page, Node& field, HintTiming timing);

}  // namespace tid
