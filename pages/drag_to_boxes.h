#pragma once

#include <QString>

#include <vector>

#include "pages/lesson.h"
#include "platform/clip.h"

namespace tid {

/// Settings of a drag-to-boxes page: label i shows answer i and belongs on box i.
struct DragToBoxes {
    std::vector<QString> answers{};
    /// The caption written into each box, or none.
    std::vector<QString> captions{};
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
    bool hideOkAtSuccess = false;
    /// The entry switches input on and hides the notepad (a page that can follow a locked page).
    bool fullEntry = true;
    QString instruction = QString::fromUtf8("Dra orden till rätt ruta. Tryck sedan på OK.");
    int boxColumns = 3;
    int labelColumns = 3;
};

/// A box: its look `dropzone` (frames "def", "over", "dropped", "correct", "wrong") with a caption
/// `txt` and a hint field `txtH`, and the tick `ik_correct`.
struct DropBox {
    Node* root = nullptr;
    Clip* dropzone = nullptr;
    Text* txt = nullptr;   // caption
    Text* txtH = nullptr;  // hint
    Node* ik_correct = nullptr;
    Node* shape = nullptr;          // the area a dropped label must meet; its place is the snap point
    struct Label* child = nullptr;  // the label that lies on it
    bool locked() const { return ik_correct->isVisible(); }
};

/// A draggable label (`drag0` ...).
struct Label {
    Node* node = nullptr;
    QString text{};
    double orgX = 0, orgY = 0, orgRot = 0;  // home place and tilt
    int placedOn = -1;                      // the box it lies on
    bool corr = false;                      // right on that box
    int downHandler = 0;
};

/// Labels onto boxes, judged by an OK button; all right awards every point at once.
class DragToBoxesPage final : public Page {
  public:
    DragToBoxesPage(LessonModule& module, DragToBoxes settings);
    void enter() override;
    void start() override { setDraggers(); }

    const std::vector<Label>& labels() const { return dragArray_; }
    const std::vector<DropBox>& boxes() const { return areaArray_; }
    Node& okButton() const { return *mc_ok_; }

  private:
    void setDraggers();                                    // labels to their homes, boxes emptied
    void onShapeDownHandler(int i);                        // grab
    void mouseMoveHandler();                               // the boxes' preview looks
    void onShapeUpHandler();                               // release
    void checkHit(Label& item);                            // drop
    void checkIfPlacedBefore(Label& item);                 // takes the label off the placed list
    void checkFacit();                                     // the OK check
    void returnErrors(const std::vector<Label*>& errors);  // sends wrong labels home
    void clearBoxes();                                     // every empty box back to its plain look
    void goVidare();                                       // success
    void showHint();
    void showBox(int box, const char* label);

    DragToBoxes settings_;
    std::vector<Label> dragArray_{};
    std::vector<DropBox> areaArray_{};
    std::vector<QPointF> layoutPlaces_{};  // dragArrayX, dragArrayY
    std::vector<double> layoutTilts_{};
    std::vector<int> dragArrayRand_{};
    std::vector<Label*> placedDraggers_{};
    double scalexern_ = 1;          // the normal label scale
    Label* currentClip_ = nullptr;  // the label being dragged
    Rect* mc_ok_ = nullptr;
    Node* content_ = nullptr;  // boxes, labels and the OK button
    Node* hints_ = nullptr;    // the hint fields, above every label
    int moveHandler_ = 0, upHandler_ = 0;
};

}  // namespace tid
