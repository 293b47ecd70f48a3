#include "platform/node.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>

namespace tid {

namespace {
quint64 nextRevision() {
    static std::atomic<quint64> next{1};
    return next++;
}
}  // namespace

Node::Node(Node* parent) : QGraphicsObject(parent), revision_(nextRevision()) {
    setFlag(ItemHasNoContents, true);
}

void Node::redraw() {
    revision_ = nextRevision();
    update();
}

Node::~Node() = default;

void Node::add(Node* child) {
    child->setParentItem(this);
    child->raiseToTop();
}

Node* Node::parentNode() const { return dynamic_cast<Node*>(parentItem()); }

std::vector<Node*> Node::childNodes() const {
    std::vector<Node*> out;
    for (auto* item : childItems())
        if (auto* n = dynamic_cast<Node*>(item)) out.push_back(n);
    return out;
}

void Node::raiseToTop() {
    double top = 0;
    const auto siblings = parentItem() ? parentItem()->childItems() : QList<QGraphicsItem*>{};
    for (auto* s : siblings)
        if (s != this) top = std::max(top, s->zValue());
    setZValue(top + 1);
}

void Node::setScaleXY(double sx, double sy) {
    sx_ = sx;
    sy_ = sy;
    setTransform(QTransform::fromScale(sx, sy));
}

double Node::width() const {
    const QRectF r = childrenBoundingRect() | boundingRect();
    return mapRectToParent(r).width();
}

double Node::height() const {
    const QRectF r = childrenBoundingRect() | boundingRect();
    return mapRectToParent(r).height();
}

int Node::on(PointerType type, PointerHandler handler) {
    const int id = nextListener_++;
    listeners_.push_back({id, type, std::move(handler)});
    return id;
}

void Node::off(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool Node::listens(PointerType type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [type](const Listener& l) { return l.type == type; });
}

void Node::deliver(PointerEvent& event) {
    // Copies the ids first: a handler may add or remove handlers, or remove the node's listeners.
    std::vector<int> ids;
    for (const auto& l : listeners_)
        if (l.type == event.type) ids.push_back(l.id);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) continue;
        event.current = this;
        auto fn = it->fn;
        fn(event);
    }
}

bool Node::hitsSelf(QPointF stagePos) const {
    if (!drawsSelf()) return false;
    return contains(mapFromScene(stagePos));
}

// ---- Painted ----

Painted::Painted(QRectF box, PaintFn paint, Node* parent)
    : Node(parent), box_(box), paint_(std::move(paint)) {
    setFlag(ItemHasNoContents, false);
    setDecor(true);
}

void Painted::setBox(QRectF box) {
    prepareGeometryChange();
    box_ = box;
    redraw();
}

void Painted::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!paint_) return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    paint_(*p, box_);
    p->restore();
}

// ---- Rect ----

Rect::Rect(QRectF box, QColor fill, double radius, Node* parent)
    : Node(parent), box_(box), fill_(fill), radius_(radius) {
    setFlag(ItemHasNoContents, false);
    setDecor(true);
}

void Rect::setFill(QColor c) {
    fill_ = c;
    redraw();
}

void Rect::setStroke(QColor c, double width) {
    prepareGeometryChange();
    stroke_ = c;
    strokeWidth_ = width;
    redraw();
}

void Rect::setBox(QRectF box) {
    prepareGeometryChange();
    box_ = box;
    redraw();
}

QRectF Rect::boundingRect() const {
    const double h = strokeWidth_ / 2;
    return box_.adjusted(-h, -h, h, h);
}

void Rect::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    if (fill_.alpha() == 0 && (stroke_.alpha() == 0 || strokeWidth_ <= 0)) return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setBrush(fill_);
    p->setPen(strokeWidth_ > 0 && stroke_.alpha() ? QPen(stroke_, strokeWidth_) : QPen(Qt::NoPen));
    if (radius_ > 0)
        p->drawRoundedRect(box_, radius_, radius_);
    else
        p->drawRect(box_);
    p->restore();
}

// ---- Picture ----

namespace {
QSvgRenderer* svgFor(const QString& path) {
    // Pictures are parsed once and shared for the whole run.
    static std::map<QString, std::unique_ptr<QSvgRenderer>> cache;
    auto& renderer = cache[path];
    if (!renderer) renderer = std::make_unique<QSvgRenderer>(path);
    return renderer.get();
}
}  // namespace

Picture::Picture(const QString& path, QRectF box, Node* parent) : Node(parent), path_(path), box_(box) {
    setFlag(ItemHasNoContents, false);
    setDecor(true);
}

bool Picture::valid() const { return svgFor(path_)->isValid(); }

void Picture::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    auto* svg = svgFor(path_);
    if (!svg->isValid()) return;
    // Keeps the picture's proportions, centred in the box.
    const QSizeF s = svg->viewBoxF().size();
    const double k = std::min(box_.width() / s.width(), box_.height() / s.height());
    const QSizeF fit = s * k;
    const QRectF target(box_.center() - QPointF(fit.width() / 2, fit.height() / 2), fit);
    svg->render(p, target);
}

// ---- Text ----

QString typeFamily() { return QStringLiteral("Andika"); }

void loadFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* f : {":/fonts/Andika-Regular.ttf", ":/fonts/Andika-Bold.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(f));
}

Text::Text(const QString& text, double size, QColor color, Node* parent)
    : Node(parent), text_(text), color_(color) {
    setFlag(ItemHasNoContents, false);
    setDecor(true);
    font_.setFamily(typeFamily());
    font_.setPixelSize(std::max(1, qRound(size)));
    font_.setHintingPreference(QFont::PreferNoHinting);
    relayout();
}

void Text::setText(const QString& t) {
    if (t == text_) return;
    text_ = t;
    relayout();
}

void Text::setColor(QColor c) {
    color_ = c;
    redraw();
}

void Text::setSize(double px) {
    font_.setPixelSize(std::max(1, qRound(px)));
    relayout();
}

void Text::setBold(bool on) {
    font_.setBold(on);
    relayout();
}

void Text::setAlign(Align a) {
    align_ = a;
    relayout();
}

void Text::setWidth(double w) {
    width_ = w;
    relayout();
}

void Text::setLineStep(double units) {
    lineStep_ = units;
    relayout();
}

void Text::setPlate(QColor fill, double padding) {
    prepareGeometryChange();
    plate_ = fill;
    platePadding_ = fill.alpha() ? padding : 0;
    redraw();
}

void Text::relayout() {
    prepareGeometryChange();
    const QFontMetricsF fm(font_);
    if (lineStep_ > 0) {
        // Boxed by the ink of its lines, so that lines set closer than the type's own spacing can stand
        // close to what lies above and below them.
        const auto lines = text_.split(QLatin1Char('\n'));
        double w = width_, top = 0, bottom = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QRectF ink = fm.tightBoundingRect(lines[i]).translated(0, lineStep_ * double(i));
            top = i ? std::min(top, ink.top()) : ink.top();
            bottom = i ? std::max(bottom, ink.bottom()) : ink.bottom();
            if (width_ <= 0) w = std::max(w, fm.horizontalAdvance(lines[i]));
        }
        // A unit more above and below for the edges that antialiasing softens.
        firstBaseline_ = 1 - top;
        box_ = QRectF(0, 0, w, bottom - top + 2);
    } else if (width_ > 0) {
        const QRectF r = fm.boundingRect(QRectF(0, 0, width_, 1e6), Qt::TextWordWrap, text_);
        box_ = QRectF(0, 0, width_, std::max(r.height(), fm.height()));
    } else {
        double w = 0;
        const auto lines = text_.split(QLatin1Char('\n'));
        for (const auto& line : lines) w = std::max(w, fm.horizontalAdvance(line));
        box_ = QRectF(0, 0, w, fm.height() * std::max<qsizetype>(1, lines.size()));
    }
    redraw();
}

void Text::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    if (text_.isEmpty()) return;
    p->save();
    if (plate_.alpha()) {
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(plate_);
        const QRectF plate = boundingRect();
        p->drawRoundedRect(plate, plate.height() / 4, plate.height() / 4);
    }
    p->setRenderHint(QPainter::TextAntialiasing);
    p->setFont(font_);
    p->setPen(color_);
    // A text sized to itself keeps its lines: wrapping it in its own width could break a line at a rounding.
    int flags = width_ > 0 ? int(Qt::TextWordWrap) : 0;
    flags |= align_ == Align::Center  ? Qt::AlignHCenter
             : align_ == Align::Right ? Qt::AlignRight
                                      : Qt::AlignLeft;
    if (lineStep_ > 0) {
        const QFontMetricsF fm(font_);
        const auto lines = text_.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const double room = box_.width() - fm.horizontalAdvance(lines[i]);
            const double x = align_ == Align::Center ? room / 2 : align_ == Align::Right ? room : 0;
            p->drawText(QPointF(x, firstBaseline_ + lineStep_ * double(i)), lines[i]);
        }
    } else {
        p->drawText(box_, flags, text_);
    }
    p->restore();
}

}  // namespace tid
