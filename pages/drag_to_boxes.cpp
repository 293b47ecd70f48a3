#include "pages/drag_to_boxes.h"

#include <algorithm>

#include "art/grids.h"
#include "art/palette.h"
#include "pages/controls.h"

namespace tid {

namespace pal = palette;

namespace {

const char* const kLooks[] = {"def", "over", "dropped", "correct", "wrong"};

// A label: a card with its word, its origin at its centre.
Node* makeLabel(Node& parent, const QString& text, QSizeF size) {
    auto* n = parent.make<Node>();
    auto* plate = n->make<Rect>(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()),
                                pal::card, look::kRadius);
    plate->setStroke(pal::primary, 2.5);
    auto* t = n->make<Text>(text, look::kWordSize, pal::ink);
    t->setBold(true);
    t->setWidth(size.width() - 8);
    t->setAlign(Align::Center);
    t->moveTo(-size.width() / 2 + 4, -t->box().height() / 2);
    n->setMouseChildren(false);
    n->setHandCursor(true);
    return n;
}

}  // namespace

DragToBoxesPage::DragToBoxesPage(LessonModule& module, DragToBoxes settings)
    : Page(module), settings_(std::move(settings)) {
    instruction(root(), settings_.instruction);
    content_ = root().make<Node>();
    hints_ = root().make<Node>();
    const int n = int(settings_.answers.size());
    const int boxRows = (n + settings_.boxColumns - 1) / settings_.boxColumns;
    const int labelRows = (n + settings_.labelColumns - 1) / settings_.labelColumns;
    const double top = look::kPageArea.top() + 70;
    const double boxesH = boxRows * 116.0;
    const QRectF boxArea(24, top, 752, boxesH);
    const QRectF labelArea(24, top + boxesH + 28, 752, labelRows * 74.0);
    const auto boxCells = look::grid(boxArea, n, settings_.boxColumns, 14);
    const auto labelCells = look::grid(labelArea, n, settings_.labelColumns, 14);
    static const double tilts[] = {-3, 2, 0, 3, -2, 1, -1, 2, -3, 0, 3, -2};

    areaArray_.resize(n);
    for (int i = 0; i < n; ++i) {
        DropBox& b = areaArray_[i];
        const QRectF c = boxCells[i];
        b.root = content_->make<Node>();
        b.root->setName(QStringLiteral("ik%1").arg(i));
        b.dropzone = b.root->make<Clip>(clock(), 5);
        for (int f = 0; f < 5; ++f) {
            b.dropzone->setLabel(QString::fromLatin1(kLooks[f]), f + 1);
            b.dropzone->setScript(f + 1, [z = b.dropzone] { z->stop(); });
        }
        auto* look = b.dropzone->make<Painted>(c, [](QPainter&, const QRectF&) {});
        look->setPaint([z = b.dropzone](QPainter& p, const QRectF& r) {
            const int f = z->currentFrame();
            const QColor edge = f == 2   ? pal::accent
                                : f == 3 ? pal::primary
                                : f == 4 ? pal::right
                                : f == 5 ? pal::wrong
                                         : pal::line;
            p.setBrush(f == 2 ? pal::accentSoft : pal::card);
            QPen pen(edge, f == 1 ? 2.5 : 4);
            if (f == 1) pen.setStyle(Qt::DashLine);
            p.setPen(pen);
            p.drawRoundedRect(r.adjusted(2, 2, -2, -2), look::kRadius, look::kRadius);
            if (f == 5)
                look::drawIcon(p, look::Icon::Cross, QRectF(r.right() - 40, r.top() + 6, 32, 32), pal::wrong);
        });
        b.dropzone->setOnShow([look](int) { look->refresh(); });
        b.txt = b.dropzone->make<Text>(QString(), look::kWordSize, pal::primaryDark);
        b.txt->setBold(true);
        b.txt->moveTo(c.left() + 14, c.top() + 6);
        // The hint lies over whatever label is on the box, so that it always shows.
        b.txtH = hints_->make<Text>(QString(), look::kWordSize, pal::primaryDark);
        b.txtH->setBold(true);
        b.txtH->setWidth(c.width() - 24);
        b.txtH->setAlign(Align::Center);
        b.txtH->setPlate(pal::accentSoft);
        b.txtH->moveTo(c.left() + 12, c.bottom() - 31 - b.txtH->box().height() / 2);
        b.txtH->setOpacity(0);
        b.ik_correct = look::verdictMark(*b.root, QRectF(c.right() - 44, c.top() + 6, 36, 36), true);
        b.ik_correct->setVisible(false);
        // The snap point lies in the lower part of the box, below the caption.
        // Narrower than the box, so that a label a little off its centre does not reach the neighbour's.
        b.shape = content_->make<Rect>(QRectF(-c.width() / 4, -26, c.width() / 2, 52));
        b.shape->setName(QStringLiteral("polystarShape%1").arg(i));
        b.shape->moveTo(c.center().x(), c.bottom() - 31);
        b.shape->setMouseEnabled(false);
        b.dropzone->gotoAndStop(1);
        if (i < int(settings_.captions.size())) b.txt->setText(settings_.captions[i]);
    }

    dragArray_.resize(n);
    for (int i = 0; i < n; ++i) {
        const QRectF c = labelCells[i];
        Label& l = dragArray_[i];
        l.text = settings_.answers[i];
        l.node = makeLabel(*content_, l.text, QSizeF(std::min(230.0, c.width()), 56));
        l.node->setName(QStringLiteral("drag%1").arg(i));
        layoutPlaces_.push_back(c.center());
        layoutTilts_.push_back(tilts[i % 12]);
    }
    dragArrayRand_.resize(n);
    for (int i = 0; i < n; ++i) dragArrayRand_[i] = i;
    if (settings_.shuffled) shuffleArray(random(), dragArrayRand_);
    scalexern_ = n > 1 ? dragArray_[1].node->scaleX() : 1.0;

    mc_ok_ = content_->make<Rect>(QRectF(0, 0, 150, 68), pal::primary, look::kRadius);
    mc_ok_->setDecor(false);
    mc_ok_->setHandCursor(true);
    mc_ok_->moveTo(800 - 24 - 150, labelArea.bottom() + 22);
    auto* okText = mc_ok_->make<Text>(QStringLiteral("OK"), look::kWordSize, pal::card);
    okText->setBold(true);
    okText->setWidth(150);
    okText->setAlign(Align::Center);
    okText->moveTo(0, (68 - okText->box().height()) / 2);
    mc_ok_->on(PointerType::Click, [this](PointerEvent&) { checkFacit(); });
}

void DragToBoxesPage::enter() {
    if (settings_.fullEntry) setListeners();
    root_mc().btn_tips().show(scope().token(), [this] { showHint(); });
    if (settings_.fullEntry) root_mc().setNotepad(false);
}

void DragToBoxesPage::setDraggers() {
    for (int i = 0; i < int(dragArray_.size()); ++i) {
        Label& l = dragArray_[i];
        const int home = dragArrayRand_[i];
        l.orgX = layoutPlaces_[home].x();
        l.orgY = layoutPlaces_[home].y();
        l.node->moveTo(l.orgX, l.orgY);
        l.node->setRotation(layoutTilts_[i]);
        l.orgRot = l.node->rotation();
        l.placedOn = -1;
        l.downHandler = l.node->on(PointerType::Down, [this, i](PointerEvent&) { onShapeDownHandler(i); });
        areaArray_[i].child = nullptr;
        areaArray_[i].ik_correct->setVisible(false);
    }
}

void DragToBoxesPage::onShapeDownHandler(int i) {
    Label& l = dragArray_[i];
    currentClip_ = &l;
    l.node->raiseToTop();
    stage().startDrag(*l.node);
    l.node->setScaleBoth(settings_.grabScale * scalexern_);
    upHandler_ = l.node->on(PointerType::Up, [this](PointerEvent&) { onShapeUpHandler(); });
    moveHandler_ = l.node->on(PointerType::Move, [this](PointerEvent&) { mouseMoveHandler(); });
}

void DragToBoxesPage::showBox(int box, const char* label) {
    areaArray_[box].dropzone->gotoAndStop(QString::fromLatin1(label));
}

void DragToBoxesPage::mouseMoveHandler() {
    if (!currentClip_) return;
    for (int i = 0; i < int(areaArray_.size()); ++i) {
        DropBox& b = areaArray_[i];
        if (b.locked()) continue;
        if (boundsOverlap(*currentClip_->node, *b.shape))
            showBox(i, "over");
        else
            showBox(i, b.child ? "dropped" : "def");
    }
}

void DragToBoxesPage::onShapeUpHandler() {
    Label* item = currentClip_;
    if (!item) return;
    stage().stopDrag();
    if (!settings_.dropAtGrabScale) item->node->setScaleBoth(scalexern_);
    checkHit(*item);
    item->node->setScaleBoth(scalexern_);
    // No box keeps the look of a label passing over it once the label has landed.
    for (int i = 0; i < int(areaArray_.size()); ++i)
        if (!areaArray_[i].locked() &&
            areaArray_[i].dropzone->currentFrame() == areaArray_[i].dropzone->frameOf(QStringLiteral("over")))
            showBox(i, areaArray_[i].child ? "dropped" : "def");
    item->node->off(moveHandler_);
    item->node->off(upHandler_);
    currentClip_ = nullptr;
}

void DragToBoxesPage::checkIfPlacedBefore(Label& item) { std::erase(placedDraggers_, &item); }

void DragToBoxesPage::checkHit(Label& item) {
    int target = -1;
    for (int i = 0; i < int(areaArray_.size()); ++i)
        if (boundsOverlap(*item.node, *areaArray_[i].shape)) target = i;
    if (target >= 0 && target == item.placedOn) return;  // dropped again where it lies
    if (target >= 0 && !areaArray_[target].locked()) {
        DropBox& box = areaArray_[target];
        showBox(target, "dropped");
        if (item.placedOn >= 0) {
            areaArray_[item.placedOn].child = nullptr;
            showBox(item.placedOn, "def");
            checkIfPlacedBefore(item);
        }
        if (Label* occupant = box.child) {
            // The occupant flies home; nothing of the page responds until it is there.
            occupant->placedOn = -1;
            checkIfPlacedBefore(*occupant);
            killListeners();
            scope().tween(*occupant->node, 1.0,
                          TweenTo{.x = occupant->orgX, .y = occupant->orgY, .rotation = occupant->orgRot},
                          {.onComplete = [this] { setListeners(); }});
        }
        item.node->moveTo(box.shape->pos());
        item.node->setRotation(0);
        box.child = &item;
        placedDraggers_.push_back(&item);
        item.placedOn = target;
        item.corr = item.text == settings_.answers[target];
        return;
    }
    // Off every box, or on a locked one: home at once.
    item.node->moveTo(item.orgX, item.orgY);
    item.node->setRotation(item.orgRot);
    item.corr = false;
    if (item.placedOn >= 0) {
        showBox(item.placedOn, "def");
        areaArray_[item.placedOn].child = nullptr;
        item.placedOn = -1;
    }
    checkIfPlacedBefore(item);
}

void DragToBoxesPage::checkFacit() {
    std::vector<Label*> errors;
    int count = 0;
    for (Label* item : placedDraggers_) {
        DropBox& box = areaArray_[item->placedOn];
        if (item->corr) {
            showBox(item->placedOn, "correct");
            box.ik_correct->setVisible(true);
            item->node->off(item->downHandler);
            item->node->setHandCursor(false);
            ++count;
        } else {
            showBox(item->placedOn, "wrong");
            box.child = nullptr;
            errors.push_back(item);
        }
    }
    if (count == int(dragArray_.size()))
        goVidare();
    else if (!errors.empty())
        returnErrors(errors);
}

void DragToBoxesPage::returnErrors(const std::vector<Label*>& errors) {
    killListeners();
    for (std::size_t k = 0; k < errors.size(); ++k) {
        Label* item = errors[k];
        const bool last = k + 1 == errors.size();
        scope().tween(*item->node, 0.5, TweenTo{.x = item->orgX, .y = item->orgY, .rotation = item->orgRot},
                      {.delay = 1.0, .onComplete = [this, last] {
                           if (last) setListeners();
                       }});
        checkIfPlacedBefore(*item);
        item->placedOn = -1;
    }
    scope().after(1.0, [this] { clearBoxes(); });
}

void DragToBoxesPage::clearBoxes() {
    for (int i = 0; i < int(areaArray_.size()); ++i)
        if (!areaArray_[i].child) showBox(i, "def");
}

void DragToBoxesPage::goVidare() {
    if (settings_.hideOkAtSuccess) mc_ok_->setVisible(false);
    root_mc().showNavi();
    root_mc().showPoints(int(dragArray_.size()));
    root_mc().f_correct(int(dragArray_.size()));
}

void DragToBoxesPage::showHint() {
    for (int i = 0; i < int(areaArray_.size()); ++i) {
        Text& field = settings_.hintInCaption ? *areaArray_[i].txt : *areaArray_[i].txtH;
        // A second press starts the hint again.
        clock().killTweensOf(field);
        field.setText(settings_.answers[i]);
        field.setOpacity(0);
        field.setVisible(true);
        scope().tween(field, 0.5, TweenTo{.alpha = 1.0}, {.delay = settings_.hintFadeInDelayed ? 0.5 : 0.0});
        scope().tween(field, 0.5, TweenTo{.alpha = 0.0}, {.delay = 5.0});
    }
}

}  // namespace tid
