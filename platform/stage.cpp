/*
 * Turns pointer, key and input-method input into events on a tree of nodes, runs the text field,
 * and tests whether two nodes overlap on screen. A press is picked from the tree and remembered in
 * pressed_, which then receives moves and the release until the pointer is up; events climb from
 * the target through its parents. Handlers may delete nodes, so the stage keeps its targets in
 * QPointers that turn null by themselves. Typed text goes to the field in focus_, and setFocus
 * keeps that in step with the field's caret and the on-screen keyboard. The overlap test draws
 * each node into a mask of opaque pixels and reuses it while only the node's place changes.
 */
#include "platform/stage.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <memory>
#include <vector>

namespace tid {

namespace {

std::vector<Node*> stackTopFirst(const Node* n) {
    auto kids = n->childNodes();  // in stacking order, bottom first
    std::reverse(kids.begin(), kids.end());
    return kids;
}

// Asks about shape alone: whether the nodes below take the mouse or are decor plays no part.
bool subtreeHits(const Node* n, QPointF p) {
    if (!n->isVisible()) return false;
    if (n->hitsSelf(p)) return true;
    for (auto* c : n->childNodes())
        if (subtreeHits(c, p)) return true;
    return false;
}

// Searches depth first and front to back, children before their parent, so the result is the
// topmost node that takes the pointer. A hidden node rules out everything below it.
Node* pickIn(Node* n, QPointF p) {
    if (!n->isVisible()) return nullptr;
    // Without mouseChildren the whole subtree acts as one target: a hit on any part of it returns
    // n itself.
    if (!n->mouseChildren()) return n->mouseEnabled() && subtreeHits(n, p) ? n : nullptr;
    for (auto* c : stackTopFirst(n))
        if (auto* t = pickIn(c, p)) return t;
    // Decor is never a target itself, though its children can be. A node passed over here lets the
    // pointer through to what lies behind it.
    if (!n->decor() && n->mouseEnabled() && n->hitsSelf(p)) return n;
    return nullptr;
}

// Runs from the node itself up to the root. Null gives an empty chain, which updateHover relies on
// when nothing is hovered.
std::vector<Node*> chainOf(Node* n) {
    std::vector<Node*> chain;
    for (; n; n = n->parentNode()) chain.push_back(n);
    return chain;
}

}  // namespace

Stage::Stage(Clock& clock) : clock_(clock), root_(new Node) {
    scene_.setSceneRect(0, 0, kWidth, kHeight);
    // Picking walks the node tree and not the scene's index, so an index would only add work each
    // time a node moves.
    scene_.setItemIndexMethod(QGraphicsScene::NoIndex);
    // The scene takes ownership of the root and deletes it along with the rest of the tree.
    scene_.addItem(root_);
}

Stage::~Stage() = default;

Node* Stage::pick(QPointF pos) const {
    if (!QRectF(0, 0, kWidth, kHeight).contains(pos))
        return nullptr;  // nothing off the stage takes the pointer
    return pickIn(root_, pos);
}

// Press, hover and drag are dropped silently, with no Up or Out sent. Focus goes through setFocus,
// so that the caret and the on-screen keyboard go as well. down_ is kept, since the finger may
// still be on the stage.
void Stage::release(const Node& subtree) {
    auto inside = [&](Node* n) { return n && (n == &subtree || subtree.isAncestorOf(n)); };
    if (inside(dragged_)) dragged_ = nullptr;
    if (inside(pressed_)) pressed_ = nullptr;
    if (inside(hovered_)) hovered_ = nullptr;
    if (inside(focus_)) setFocus(nullptr);
}

bool Stage::handAt(QPointF pos) const {
    for (Node* n = pick(pos); n; n = n->parentNode())
        if (n->handCursor()) return true;
    return false;
}

void Stage::deliver(Node* target, PointerType type, bool synthetic) {
    if (!target) return;
    // A click or press sent by code carries the last pointer position, which need not lie on the
    // target.
    PointerEvent e{type, pos_, target, target, synthetic};
    // The event travels up from the target; objects removed on the way are skipped.
    std::vector<QPointer<Node>> chain;
    // The path is fixed before the first handler runs, so moving a node to another parent midway
    // does not change who hears the event.
    for (Node* n : chainOf(target)) chain.emplace_back(n);
    for (auto& n : chain) {
        if (!n) continue;
        n->deliver(e);
        if (e.stopped) break;
    }
}

// Only the nodes that differ between the old and new chains are told. Going from one button to its
// neighbour in the same panel sends Out to the first and Over to the second, and nothing to the
// panel.
void Stage::updateHover(QPointF pos) {
    Node* now = pick(pos);
    if (now == hovered_) return;
    const auto before = chainOf(hovered_);
    const auto after = chainOf(now);
    auto in = [](const std::vector<Node*>& v, Node* n) {
        return std::find(v.begin(), v.end(), n) != v.end();
    };
    std::vector<QPointer<Node>> leaving, entering;
    for (Node* n : before)
        if (!in(after, n)) leaving.emplace_back(n);
    // Entered from the outermost down.
    const std::vector<Node*> outward(after.rbegin(), after.rend());
    for (Node* n : outward)
        if (!in(before, n)) entering.emplace_back(n);
    // Set before any handler runs, so that a handler asking for hovered() gets the new node.
    hovered_ = now;
    for (auto& n : leaving)
        if (n && n->listens(PointerType::Out)) {
            // Sent to each node directly, without climbing, since the lists already hold every
            // ancestor concerned.
            PointerEvent e{PointerType::Out, pos_, n, n};
            n->deliver(e);
        }
    for (auto& n : entering)
        if (n && n->listens(PointerType::Over)) {
            PointerEvent e{PointerType::Over, pos_, n, n};
            n->deliver(e);
        }
}

void Stage::pointerDown(QPointF pos) {
    if (down_) return;  // further fingers are ignored
    pos_ = pos;
    // A finger comes down without moving there first, so this sends Over ahead of Down. The target
    // is picked again afterwards, because those handlers may have changed the tree.
    updateHover(pos);
    down_ = true;
    pressed_ = pick(pos);
    deliver(pressed_, PointerType::Down);
}

void Stage::pointerMove(QPointF pos) {
    pos_ = pos;
    // The dragged node moves before hover and Move are handled, so their handlers see it in its
    // new place. The pointer is converted to the parent's units, in which setPos works.
    if (dragged_ && dragged_->parentItem())
        dragged_->setPos(dragged_->parentItem()->mapFromScene(pos) + dragOffset_);
    updateHover(pos);
    // If the pressed node was deleted or released during the press, moves go to whatever is under
    // the pointer.
    Node* target = down_ && pressed_ ? pressed_.data() : pick(pos);
    deliver(target, PointerType::Move);
}

void Stage::pointerUp(QPointF pos, bool touch) {
    if (!down_) return;
    pointerMove(pos);  // a quick flick is judged where it was released
    down_ = false;
    // The press is over before Up is sent, so handlers find no pressed object. The local QPointer
    // turns null if the Up handler deletes the node, and then no Click follows.
    QPointer<Node> pressed = pressed_;
    pressed_ = nullptr;
    deliver(pressed, PointerType::Up);
    // The node has to be the topmost pick at this point, after the Up handlers have run; being
    // somewhere under the pointer is not enough. dragged_ is left alone here: stopDrag or release
    // ends a drag.
    if (pressed && pick(pos) == pressed) deliver(pressed, PointerType::Click);
    if (touch) pointerLeave();
}

// Ends the press by the normal route, so Up is sent, and Click too if the pointer is still over
// the pressed object.
void Stage::pointerCancel() {
    if (down_) pointerUp(pos_);
}

void Stage::pointerLeave() {
    if (!hovered_) return;
    QPointer<Node> old = hovered_;
    hovered_ = nullptr;
    for (Node* n : chainOf(old))
        if (n->listens(PointerType::Out)) {
            PointerEvent e{PointerType::Out, pos_, n, n};
            n->deliver(e);
        }
}

void Stage::click(Node& target) { deliver(&target, PointerType::Click, true); }

void Stage::press(Node& target) { deliver(&target, PointerType::Down, true); }

void Stage::startDrag(Node& node) {
    // Tweens stop before the position is read, otherwise one could go on moving the node against
    // the pointer.
    clock_.killTweensOf(node);
    dragged_ = &node;
    // A node at (100, 100) grabbed at (110, 105) gets the offset (-10, -5), so a pointer at (200,
    // 200) puts it at (190, 195) in its parent's units. A node without a parent is not moved by
    // pointerMove.
    dragOffset_ = node.parentItem() ? node.pos() - node.parentItem()->mapFromScene(pos_) : QPointF();
}

void Stage::stopDrag() { dragged_ = nullptr; }

void Stage::keyDown(int key, const QString& text) {
    if (QPointer<TextField> field = focus_) {
        // The handler runs before the key changes the text, so it sees the text as it was. Enter
        // reaches only this handler, since its character is not printable.
        if (field->onKey) field->onKey(key);
        // The key's handler may have moved the focus or removed the field.
        if (field && field == focus_) {
            if (key == Qt::Key_Backspace)
                field->backspace();
            else if (!text.isEmpty() && text.at(0).isPrint())
                field->insert(text);
        }
    }
}

void Stage::keyUp(int key, const QString&) {
    // Loops over a copy of the map, so a listener may add or remove listeners. One removed during
    // the loop is still called this time.
    for (auto& [id, fn] : std::map(keyUp_)) fn(key);
}

// Splits the text into runs and line breaks and handles them in order: "ja\r\nnej" inserts "ja",
// sends one Return and inserts "nej".
void Stage::commitText(const QString& text) {
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    for (qsizetype at = 0; at < text.size();) {
        if (isBreak(text[at])) {
            keyDown(Qt::Key_Return);
            at += text.mid(at, 2) == QStringLiteral("\r\n") ? 2 : 1;
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && !isBreak(text[end])) ++end;
        const QString run = text.mid(at, end - at);
        at = end;
        // focus_ is read again for each run, because the Return before it may have moved the
        // focus. The text goes straight to insert, without onKey. The key listeners then hear the
        // letters a to z, capitals folded in and others such as å left out, even when no field has
        // the focus.
        if (focus_) focus_->insert(run);
        // Letters from an input method count as released keys too.
        for (QChar c : run.toLower())
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                for (auto& [id, fn] : std::map(keyUp_)) fn(Qt::Key_A + (c.unicode() - 'a'));
    }
}

int Stage::onKeyUp(std::function<void(int)> fn) {
    keyUp_.emplace(nextKey_, std::move(fn));
    // Ids only count up, so an old id passed to offKey cannot remove a later listener.
    return nextKey_++;
}

void Stage::offKey(int id) { keyUp_.erase(id); }

void Stage::setFocus(TextField* field, bool keyboard) {
    // Read before focus_ changes, so that hideKeyboard is called only when a field really loses
    // the focus.
    const bool had = focus_ != nullptr;
    if (focus_ && focus_ != field) focus_->setFocused(false);
    focus_ = field;
    if (field) field->setFocused(true);
    keyboardRequested_ = field && keyboard;
    if (field) {
        // The scene's focus item is the one that receives input-method events, so it has to follow
        // focus_. Focusing the same field again asks for the keyboard again.
        scene_.setFocusItem(field);
        if (keyboard && requestKeyboard) requestKeyboard();
    } else {
        scene_.setFocusItem(nullptr);
        if (had && hideKeyboard) hideKeyboard();
    }
}

QImage Stage::render(double scale) {
    QImage img(qRound(kWidth * scale), qRound(kHeight * scale), QImage::Format_ARGB32_Premultiplied);
    // The image starts opaque white, so empty parts of the stage do not come out transparent.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    scene_.render(&p, QRectF(0, 0, img.width(), img.height()), QRectF(0, 0, kWidth, kHeight));
    return img;
}

// ---- TextField ----

TextField::TextField(double width, double size, QColor color, Node* parent)
    : Node(parent), label_(new Text({}, size, color, this)), width_(width) {
    // With this flag set Qt would never call paint, and the caret would not be drawn. The next two
    // flags let the field take the scene's focus and receive input-method text.
    setFlag(ItemHasNoContents, false);
    setFlag(ItemIsFocusable, true);
    setFlag(ItemAcceptsInputMethod, true);
    label_->setWidth(width);
}

// Text set by code skips the restriction and the length limit and does not call onChange.
void TextField::setText(const QString& t) {
    text_ = t;
    label_->setText(t);
    // An on-screen keyboard follows the text it types into: its shift lets go after a capital.
    if (focused_ && qGuiApp) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void TextField::setFocused(bool on) {
    focused_ = on;
    redraw();
}

void TextField::setAlign(Align a) {
    align_ = a;
    label_->setAlign(a);
}

// Characters that are not allowed are skipped; a full field ends the loop. With "abc" allowed, a
// limit of 3 and the text "a", typing "xbcb" drops x, adds b and c, and stops at the last b.
// onChange is called once for the whole insertion, or not at all if nothing was added.
void TextField::insert(const QString& typed) {
    QString t = text_;
    for (QChar c : typed) {
        if (!restrict_.isEmpty() && !restrict_.contains(c)) continue;
        if (maxChars_ > 0 && t.size() >= maxChars_) break;
        t += c;
    }
    if (t == text_) return;
    setText(t);
    if (onChange) onChange();
}

void TextField::backspace() {
    if (text_.isEmpty()) return;
    setText(text_.left(text_.size() - 1));
    if (onChange) onChange();
}

QRectF TextField::boundingRect() const {
    const QRectF b = label_->box();
    return QRectF(0, 0, width_, b.height());
}

// Draws only the caret; the text is drawn by the label, which is a child node.
void TextField::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    if (focused_) {
        // The caret after the text, wherever the text is aligned.
        const QFontMetricsF fm(label_->font());
        const double advance = fm.horizontalAdvance(text_), w = boundingRect().width();
        const double left = align_ == Align::Left     ? 0
                            : align_ == Align::Center ? (w - advance) / 2
                                                      : w - advance;
        // In a centred field 200 wide, a text 50 wide starts at 75 and the caret stands at 127. A
        // text wider than the field keeps its caret at 198, inside the box. The clamp needs a
        // field at least 3 units wide.
        const double x = std::clamp(left + advance + 2, 1.0, w - 2);
        p->setPen(QPen(label_->color(), 2));
        p->drawLine(QPointF(x, 4), QPointF(x, fm.height() - 4));
    }
}

// Only committed text is taken; letters still being composed are not shown.
void TextField::inputMethodEvent(QInputMethodEvent* e) {
    if (!e->commitString().isEmpty()) insert(e->commitString());
    e->accept();
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery q) const {
    switch (q) {
        case Qt::ImHints:
            // Typed words are judged letter by letter: no capitals or predictions of the keyboard's own.
            return int(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
        case Qt::ImSurroundingText:
            return text_;
        // Typing happens only at the end of the text, so the cursor is reported there. An anchor
        // at the same place means that nothing is selected.
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
            return int(text_.size());
        case Qt::ImEnabled:
            return true;
        default:
            return Node::inputMethodQuery(q);
    }
}

void TextField::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Backspace)
        backspace();
    else if (!e->text().isEmpty() && e->text().at(0).isPrint())
        insert(e->text());
    e->accept();
}

// ---- overlap ----

bool boundsOverlap(const Node& a, const Node& b) { return a.stageBounds().intersects(b.stageBounds()); }

/// What a node's subtree draws, as a mask of its fully opaque pixels on a grid of whole units set at the
/// node's place, and what it was drawn from: while only the node's place changes, the same mask serves.
struct Node::Mask {
    /// One drawn item: its revision, its transform to the node, its box, its stacking.
    struct Item {
        // In a kept mask this is compared by address only. Painting follows the pointers of the
        // list just collected, never those of an older one.
        const QGraphicsItem* item;
        // Stays 0 for an item that is not a Node, so such an item counts as changed only through
        // its transform, box or stacking.
        quint64 revision;
        QTransform toRoot;
        QRectF box;
        double z;
        bool operator==(const Item&) const = default;
    };
    QTransform shape;         // the node's transform to the stage, less its place
    std::vector<Item> items;  // in drawing order
    QRect area;               // the pixels the image covers, less the node's place
    QImage opaque;            // 255 where fully opaque, else 0
};

namespace {
/// Visits the subtree in drawing order: the items drawn, also while an ancestor hides them (a module that
/// is still fading in).
template <class Fn>
void eachDrawn(const QGraphicsItem* item, const Fn& fn, bool isRoot = true) {
    if (!isRoot && !item->isVisibleTo(item->parentItem())) return;
    auto kids = item->childItems();
    // A stable sort keeps siblings of equal z in their existing order. Children with a negative z
    // are drawn before the item itself, as Qt does.
    std::stable_sort(kids.begin(), kids.end(), [](auto* x, auto* y) { return x->zValue() < y->zValue(); });
    for (auto* k : kids)
        if (k->zValue() < 0) eachDrawn(k, fn, false);
    fn(item);
    for (auto* k : kids)
        if (k->zValue() >= 0) eachDrawn(k, fn, false);
}

struct PlacedMask {
    std::shared_ptr<const Node::Mask> mask;
    QRect area;  // on the stage
};

/// The node's mask at its place rounded to whole units: the cached one where only its place has changed
/// since it was drawn; else drawn again, and kept unless `fresh`.
PlacedMask maskOf(const Node& n, bool fresh) {
    const QTransform scene = n.sceneTransform();
    const QPoint place(qRound(scene.dx()), qRound(scene.dy()));
    // The transform without its translation: scale and rotation change the mask, a move does not.
    const QTransform shape(scene.m11(), scene.m12(), scene.m13(), scene.m21(), scene.m22(), scene.m23(), 0, 0,
                           scene.m33());
    std::vector<Node::Mask::Item> items;
    eachDrawn(&n, [&](const QGraphicsItem* item) {
        const auto* node = dynamic_cast<const Node*>(item);
        // Transforms are taken relative to n, so moving n leaves the list equal and the cached
        // mask usable. Any item added, removed, shown, hidden or restacked makes it differ.
        items.push_back({item, node ? node->revision() : 0,
                         item == &n ? QTransform() : item->itemTransform(&n), item->boundingRect(),
                         item->zValue()});
    });
    auto& cached = n.cachedMask();
    if (!fresh && cached && cached->shape == shape && cached->items == items)
        return {cached, cached->area.translated(place)};
    auto m = std::make_shared<Node::Mask>();
    m->shape = shape;
    // Rounded outwards, so that pixels partly covered at the edge still fall inside the image.
    m->area = shape.mapRect(n.boundingRect() | n.childrenBoundingRect()).toAlignedRect();
    QImage img(m->area.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (!m->area.isEmpty()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Shifts the drawing so that the area's top left corner lands on the image's pixel (0, 0).
        const QTransform toImage = shape * QTransform::fromTranslate(-m->area.left(), -m->area.top());
        QStyleOptionGraphicsItem opt;
        for (const auto& it : items) {
            p.setTransform(it.toRoot * toImage);
            // Calling paint directly bypasses the scene, so the opacity set on a node does not
            // count; a node that is fading in has its full shape.
            const_cast<QGraphicsItem*>(it.item)->paint(&p, &opt, nullptr);
        }
    }
    m->opaque = QImage(m->area.size(), QImage::Format_Alpha8);
    for (int y = 0; y < img.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        uchar* out = m->opaque.scanLine(y);
        // Antialiased edge pixels stay below 255 and count as empty, so objects that merely touch
        // with soft edges do not overlap.
        for (int x = 0; x < img.width(); ++x) out[x] = qAlpha(in[x]) == 255 ? 255 : 0;
    }
    m->items = std::move(items);
    const QRect at = m->area.translated(place);
    // A fresh mask is not kept, so whatever was cached before remains.
    if (!fresh) cached = m;
    return {std::move(m), at};
}
}  // namespace

bool pixelsOverlap(const Node& a, const Node& b, bool fresh) {
    const PlacedMask ma = maskOf(a, fresh), mb = maskOf(b, fresh);
    // Areas that do not meet give an empty rectangle and the loop does not run. With 20 × 20 areas
    // at (10, 10) and (25, 15), the shared part spans x 25 to 29 and y 15 to 29; its first pixel
    // is column 15, row 5 in the first mask and column 0, row 0 in the second.
    const QRect area = ma.area & mb.area;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* ra = ma.mask->opaque.constScanLine(y - ma.area.top()) + (area.left() - ma.area.left());
        const uchar* rb = mb.mask->opaque.constScanLine(y - mb.area.top()) + (area.left() - mb.area.left());
        for (int x = 0; x < area.width(); ++x)
            if (ra[x] & rb[x]) return true;
    }
    return false;
}

}  // namespace tid
