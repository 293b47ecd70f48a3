#include "platform/node.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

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

/// What a node last painted on the window: how it stood on the device, and a picture of it in device
/// pixels from its first painting, or once it has been painted twice in a row standing so after a move.
struct Node::Kept {
    quint64 revision = 0;
    QTransform shape;  // the device transform less its translation
    QPointF phase;     // the translation's fraction of a pixel
    QPoint offset;     // the picture's top left less the translation's whole pixels
    QPixmapCache::Key picture;
};

Node::~Node() {
    if (kept_) QPixmapCache::remove(kept_->picture);
}

namespace {
// Differences smaller than these draw the same pixels.
constexpr double kSameShape = 1e-9, kSamePhase = 1.0 / 1024;

bool sameShape(const QTransform& a, const QTransform& b) {
    return std::abs(a.m11() - b.m11()) < kSameShape && std::abs(a.m12() - b.m12()) < kSameShape &&
           std::abs(a.m21() - b.m21()) < kSameShape && std::abs(a.m22() - b.m22()) < kSameShape;
}

/// What `draw` paints around `bounds` (in the node's units) under `onPicture`, in device pixels: the
/// image and where its top left falls; a null image when it has no room or would crowd the cache.
std::pair<QImage, QPoint> drawnOnPicture(const std::function<void(QPainter&)>& draw, QRectF bounds,
                                         const QTransform& onPicture, QPainter::RenderHints hints) {
    const QRect area = onPicture.mapRect(bounds).toAlignedRect().adjusted(-2, -2, 2, 2);
    // Too large a picture would push the others out of the cache.
    if (area.isEmpty() || qint64(area.width()) * area.height() * 4 > qint64(QPixmapCache::cacheLimit()) * 128)
        return {};
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter on(&image);
    on.setRenderHints(hints);
    on.setTransform(onPicture * QTransform::fromTranslate(-area.left(), -area.top()));
    draw(on);
    on.end();
    return {std::move(image), area.topLeft()};
}
}  // namespace

void Node::paintKept(QPainter* p, const QWidget* widget, const std::function<void(QPainter&)>& draw,
                     double reach) {
    const QTransform device = p->deviceTransform();
    const bool plain =
        p->compositionMode() == QPainter::CompositionMode_SourceOver && device.type() <= QTransform::TxShear;
    // A node that fades is blended from its picture, as one layer.
    const bool fading = p->opacity() < 1;
    if (!plain || (!widget && !fading)) {
        draw(*p);
        return;
    }
    const QPointF whole(std::floor(device.dx()), std::floor(device.dy()));
    const QPointF phase = QPointF(device.dx(), device.dy()) - whole;
    const QTransform shape(device.m11(), device.m12(), device.m21(), device.m22(), 0, 0);
    const QTransform onPicture = shape * QTransform::fromTranslate(phase.x(), phase.y());
    const QRectF bounds = boundingRect().adjusted(-reach, -reach, reach, reach);
    // Pixel for pixel onto the device, at the painter's opacity.
    auto put = [&](const QPixmap& picture, QPoint offset) {
        p->save();
        p->setWorldTransform(device.inverted() * p->worldTransform());
        p->drawPixmap(whole.toPoint() + offset, picture);
        p->restore();
    };
    if (!widget) {
        // Off the window (an image), a node that fades is blended as one all the same.
        auto [image, offset] = drawnOnPicture(draw, bounds, onPicture, p->renderHints());
        if (image.isNull())
            draw(*p);
        else
            put(QPixmap::fromImage(std::move(image)), offset);
        return;
    }
    const QPointF dPhase = kept_ ? phase - kept_->phase : QPointF();
    if (!kept_ || !sameShape(kept_->shape, shape) || std::abs(dPhase.x()) >= kSamePhase ||
        std::abs(dPhase.y()) >= kSamePhase) {
        // Standing otherwise than the last time: drawn directly, as a node that keeps moving is, unless it
        // fades. A node painted for the first time is pictured at once: most stand still, and a box first
        // painted as its page opens is otherwise pictured only when a dragged card first passes over it.
        const bool moved = kept_ != nullptr;
        if (kept_) QPixmapCache::remove(kept_->picture);
        kept_ = std::make_unique<Kept>(
            Kept{.revision = revision_, .shape = shape, .phase = phase, .offset = {}, .picture = {}});
        if (!fading && moved) {
            draw(*p);
            return;
        }
    }
    Kept& k = *kept_;
    if (k.revision != revision_) {
        // A new look where it stood, as a box that lights up under a card: kept as it is.
        QPixmapCache::remove(k.picture);
        k.picture = {};
        k.revision = revision_;
    }
    QPixmap picture;
    if (!QPixmapCache::find(k.picture, &picture)) {
        auto [image, offset] = drawnOnPicture(draw, bounds, onPicture, p->renderHints());
        if (image.isNull()) {
            draw(*p);
            return;
        }
        picture = QPixmap::fromImage(std::move(image));
        k.offset = offset;
        k.picture = QPixmapCache::insert(picture);
    }
    put(picture, k.offset);
}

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
    // Its box on the stage rules out most nodes at little cost.
    if (!sceneBoundingRect().contains(stagePos)) return false;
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

void Painted::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget* widget) {
    if (!paint_) return;
    paintKept(p, widget, [this](QPainter& on) {
        on.save();
        on.setRenderHint(QPainter::Antialiasing);
        paint_(on, box_);
        on.restore();
    });
}

// ---- Rect ----

Rect::Rect(QRectF box, QColor fill, double radius, Node* parent)
    : Node(parent), box_(box), fill_(fill), radius_(radius) {
    setFlag(ItemHasNoContents, false);
    setDecor(true);
}

void Rect::setFill(QColor c) {
    // The same look again is no change: what is kept of its drawing stays.
    if (c == fill_) return;
    fill_ = c;
    redraw();
}

void Rect::setStroke(QColor c, double width) {
    if (c == stroke_ && width == strokeWidth_) return;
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

void Rect::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget* widget) {
    if (fill_.alpha() == 0 && (stroke_.alpha() == 0 || strokeWidth_ <= 0)) return;
    paintKept(p, widget, [this](QPainter& on) {
        on.save();
        on.setRenderHint(QPainter::Antialiasing);
        on.setBrush(fill_);
        on.setPen(strokeWidth_ > 0 && stroke_.alpha() ? QPen(stroke_, strokeWidth_) : QPen(Qt::NoPen));
        if (radius_ > 0)
            on.drawRoundedRect(box_, radius_, radius_);
        else
            on.drawRect(box_);
        on.restore();
    });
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

void Picture::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget* widget) {
    auto* svg = svgFor(path_);
    if (!svg->isValid()) return;
    // Keeps the picture's proportions, centred in the box.
    const QSizeF s = svg->viewBoxF().size();
    const double k = std::min(box_.width() / s.width(), box_.height() / s.height());
    const QSizeF fit = s * k;
    const QRectF target(box_.center() - QPointF(fit.width() / 2, fit.height() / 2), fit);
    paintKept(p, widget, [&](QPainter& on) {
        // Nothing of the drawing shows outside its frame, as nothing of a page shows outside its window.
        on.save();
        on.setClipRect(target, Qt::IntersectClip);
        svg->render(&on, target);
        on.restore();
    });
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
    if (c == color_) return;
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

void Text::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget* widget) {
    if (text_.isEmpty()) return;
    // A letter's ink may reach out of its line's box: the tail of a j at the start of a line, an accent
    // over a capital.
    paintKept(
        p, widget, [this](QPainter& on) { paintText(on); }, font_.pixelSize() / 2.0);
}

void Text::paintText(QPainter& on) const {
    on.save();
    if (plate_.alpha()) {
        on.setRenderHint(QPainter::Antialiasing);
        on.setPen(Qt::NoPen);
        on.setBrush(plate_);
        const QRectF plate = boundingRect();
        on.drawRoundedRect(plate, plate.height() / 4, plate.height() / 4);
    }
    on.setRenderHint(QPainter::TextAntialiasing);
    on.setFont(font_);
    on.setPen(color_);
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
            on.drawText(QPointF(x, firstBaseline_ + lineStep_ * double(i)), lines[i]);
        }
    } else {
        on.drawText(box_, flags, text_);
    }
    on.restore();
}

}  // namespace tid
