#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "pages/lesson.h"
#include "pages/tiles.h"

namespace tid {

/// What a box shows for good, apart from its caption field: a picture and a line of text under it (e.g. the
/// sky of a part of the day and its hours). On a page of picture tiles a box shows only the text, which may
/// run to two lines ("halv nio\npå morgonen").
struct BoxFace {
    QString picture{};
    QString text{};
};

/// What a picture tile shows, drawn by the lesson into the tile within `box` (in the tile's units, centred
/// on its origin): a picture, a clock dial.
using TileFace = std::function<void(Node& tile, QRectF box)>;
/// A tile face that is one of the course's pictures ("act_work").
TileFace pictureFace(const QString& name);

/// Settings of a drag-to-boxes page: label i shows answer i and belongs on box i.
struct DragToBoxes {
    /// What each label is; a label is right on every box with its answer. Label i shows its answer unless
    /// it is a picture tile.
    std::vector<QString> answers{};
    /// Picture tiles: tile i shows face i in place of its answer (the tiles are then pictures, e.g. dials).
    std::vector<TileFace> tileFaces{};
    /// The text the hint shows in each box; when empty, its answer.
    std::vector<QString> hints{};
    /// The caption written into each box, or none (none on a page of picture tiles).
    std::vector<QString> captions{};
    /// What identifies each box for good, or none: the page can then be solved without captions.
    std::vector<BoxFace> faces{};
    /// Where the hint shows each box's answer: its own hint field, or its caption field.
    bool hintInCaption = false;
    /// The hint fades in after 0.5 s instead of at once.
    bool hintFadeInDelayed = false;
    /// Scale of a grabbed label relative to its normal scale; 1 keeps it.
    double grabScale = 1.1;
    /// Whether the drop is tested with the label at its grab scale (or at its normal scale).
    bool dropAtGrabScale = true;
    /// Labels start at shuffled places (or each at its own).
    bool shuffled = true;
    /// Where the labels start (their centres, one per label), dealt to them afresh at every visit; when
    /// empty, the places of a grid below the boxes.
    std::vector<QPointF> homes{};
    /// A label dropped again on the box it lies on snaps back onto it (or stays where it was released).
    bool snapBack = false;
    bool hideOkAtSuccess = false;
    /// The entry switches input on and hides the notepad (a page that can follow a locked page).
    bool fullEntry = true;
    QString instruction = QString::fromUtf8("Dra orden till rätt ruta. Tryck sedan på OK.");
    int boxColumns = 3;
    int labelColumns = 3;
    /// The number in the name of the first label, box and shape (`drag0` or `drag1` ...).
    int numberFrom = 0;
    /// Draws a picture over the page, into the node it is given, that takes no pointer input (the day's
    /// sun, `mc_sol`); none when empty.
    std::function<void(Node&)> decor{};
};

/// A box (`ik0` ...): its slot with the looks "def", "over", "dropped", "correct" and "wrong", a caption
/// `txt`, a hint field `txtH` (none where the hint is shown in the caption) and the tick `ik_correct`.
struct DropBox {
    Slot* slot = nullptr;
    Text* txt = nullptr;   // caption
    Text* txtH = nullptr;  // hint
    Node* ik_correct = nullptr;
    Picture* picture = nullptr;  // its face, if any
    Text* faceText = nullptr;
    Node* place = nullptr;  // where a picture tile, or the label of a row, lies
    bool locked() const { return slot->locked(); }
    SlotLook look() const { return slot->look(); }
};

/// Labels onto boxes, judged by an OK button; all right awards every point at once.
class DragToBoxesPage final : public Page {
  public:
    using Settings = DragToBoxes;
    DragToBoxesPage(LessonModule& module, DragToBoxes settings);
    void enter() override;
    void start() override { setDraggers(); }

    /// The labels (`drag0` ...), label i showing answer i.
    const std::vector<std::unique_ptr<Tile>>& labels() const { return board_.tiles(); }
    const std::vector<DropBox>& boxes() const { return areaArray_; }
    /// The box a label lies on, or -1.
    int placedOn(const Tile& label) const { return board_.indexOf(label.slot()); }
    Node& okButton() const { return ok_->root(); }

  private:
    void layOutLabels();
    void layOutPictureTiles();
    /// A hint field of `box`'s width, centred on it, unseen until a hint fades it in.
    Text* hintField(Node& parent, QRectF box, double size);
    void addTick(DropBox& b, QRectF mark);  // the tick or cross of the check, unseen
    /// Each label's home: a place of `labelCells` or of the settings' homes, dealt by the shuffle.
    void dealHomes(const std::vector<QRectF>& labelCells);
    /// Label i, made in `node`, goes to its home with its tilt and takes grabs.
    void addLabel(Node& node, int i);
    QString hintOf(int box) const;
    void setDraggers();                                   // labels to their homes, boxes emptied
    void checkHit(Tile& item);                            // drop
    void checkFacit();                                    // the OK check
    void returnErrors(const std::vector<Tile*>& errors);  // sends wrong labels home
    void clearBoxes();                                    // every empty box back to its plain look
    void goVidare();                                      // success
    void showHint();
    void unplace(Tile& item) { std::erase(placedDraggers_, &item); }

    DragToBoxes settings_;
    TileBoard board_;
    std::vector<DropBox> areaArray_{};
    std::vector<QPointF> layoutPlaces_{};  // where the labels start
    std::vector<double> layoutTilts_{};
    std::vector<int> dragArrayRand_{};     // label i's home is layout place dragArrayRand_[i]
    std::vector<Tile*> placedDraggers_{};  // labels on boxes, in the order they were placed
    std::unique_ptr<OkButton> ok_;
    Node* content_ = nullptr;  // boxes, labels and the OK button
    Node* hints_ = nullptr;    // the hint fields, above every label
};

/// Where the labels of a page run start: one column at the left, low on the page.
inline const std::vector<QPointF> kRunHomes{{140, 1060}, {140, 1130}, {140, 1200}};

/// A page of a run of drag pages that follow each other (three labels onto three boxes with faces): its
/// labels start in the run's column, dealt afresh at every page; a label is judged where it lands at its
/// normal size and snaps back onto its own box; only the run's first page hides the notepad.
DragToBoxes inPageRun(DragToBoxes page, bool firstOfRun);

/// The most picture tiles a page holds.
inline constexpr int kPictureTiles = 12;

/// A page of picture tiles (`tileFaces`) onto boxes that show what they ask for in words (`faces`): twelve
/// tiles and boxes fit one screen, two boxes to a row over two rows of tiles with OK beside the second;
/// a box keeps its words and its hint beside the place where its tile lies, clear of it; no captions; a
/// tile is judged
/// where it lands at its normal size; OK hides at success. A page that keeps the instruction of words gets
/// one of pictures.
DragToBoxes pictureTiles(DragToBoxes page);

/// The page of these settings.
std::unique_ptr<Page> makePage(LessonModule& module, const DragToBoxes& settings);
/// The recordings a page of these settings plays, as paths under assets/.
std::vector<QString> recordings(const DragToBoxes& settings);
/// What keeps a page of these settings from working, in plain English; nothing when it works.
QStringList check(const DragToBoxes& settings);

}  // namespace tid
