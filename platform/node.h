#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tid {

class Node;

enum class PointerType { Down, Up, Click, Over, Out, Move };

/// A pointer event as a display object sees it. It travels from its target up through the ancestors
/// until a handler stops it.
struct PointerEvent {
    PointerType type;
    QPointF stagePos;
    Node* target = nullptr;   // where the event happened
    Node* current = nullptr;  // whose handler runs now
    bool synthetic = false;
    bool stopped = false;
    void stopPropagation() { stopped = true; }
};

using PointerHandler = std::function<void(PointerEvent&)>;

/// A display object: a node of the display tree with stage geometry (x, y, scaleX, scaleY, rotation
/// in degrees, alpha), visibility and pointer rules. Containers draw nothing themselves; subclasses draw.
class Node : public QGraphicsObject {
  public:
    explicit Node(Node* parent = nullptr);
    ~Node() override;

    /// Creates a child on top of the others.
    template <class T, class... Args>
    T* make(Args&&... args) {
        auto* child = new T(std::forward<Args>(args)...);
        add(child);
        return child;
    }
    /// Puts a node on top of this one's children (taking it from any other parent).
    void add(Node* child);
    Node* parentNode() const;
    std::vector<Node*> childNodes() const;
    /// Raises the node above its siblings.
    void raiseToTop();

    QString name() const { return objectName(); }
    void setName(const QString& n) { setObjectName(n); }

    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    void setScaleXY(double sx, double sy);
    void setScaleBoth(double s) { setScaleXY(s, s); }
    double alpha() const { return opacity(); }
    void moveTo(double x, double y) { setPos(x, y); }
    void moveTo(QPointF p) { setPos(p); }
    /// The box the node and its children cover on the stage, with their transforms.
    QRectF stageBounds() const { return sceneTransform().mapRect(boundingRect() | childrenBoundingRect()); }
    /// Width and height as shown in the parent's units.
    double width() const;
    double height() const;

    /// Whether the node itself can be the target of pointer events.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool on) { mouseEnabled_ = on; }
    /// Whether the node's children can be targets; off makes the whole subtree one target (or none,
    /// when the node itself is not enabled).
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool on) { mouseChildren_ = on; }
    /// Shows the hand cursor over the node.
    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool on) { handCursor_ = on; }
    /// Decor is drawn but never a target: a hit on it counts for its nearest enabled ancestor.
    bool decor() const { return decor_; }
    void setDecor(bool on) { decor_ = on; }

    int on(PointerType type, PointerHandler handler);
    void off(int id);
    bool listens(PointerType type) const;
    /// Runs this node's handlers of the event's type (used by the stage while the event travels).
    void deliver(PointerEvent& event);

    /// Whether a stage point lies on what this node itself draws (not its children).
    virtual bool hitsSelf(QPointF stagePos) const;
    /// Whether the node draws anything itself.
    virtual bool drawsSelf() const { return false; }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    /// Renewed, unique over all nodes, whenever what the node draws itself changes (not its place, nor
    /// its children).
    quint64 revision() const { return revision_; }

    /// What the overlap test last drew of this node, kept while only its place changes.
    struct Mask;
    std::shared_ptr<const Mask>& cachedMask() const { return mask_; }

  protected:
    /// Redraws after a change of what the node draws itself.
    void redraw();
    /// Paints what `draw` paints in the node's bounding box. On the window, a node painted for the first
    /// time, or again standing as it stood (its scale and rotation on the device, its place less whole
    /// pixels), is painted from a picture of it in device pixels, made again when its look changes: a
    /// dragged card, and what it passes over, then cost a copy of pixels a frame instead of being drawn
    /// again. While it fades, on the window and off it, it is painted from such a picture at full strength,
    /// blended at the fade's opacity: it fades as a whole, its hidden shapes never showing through the ones
    /// above them, and a page that fades in leaves its pictures made for the first drag. Elsewhere (an
    /// image, the overlap test), and while it moves otherwise, `draw` paints directly. `reach` is how far,
    /// in the node's units, its ink may stray beyond its box.
    void paintKept(QPainter* p, const QWidget* widget, const std::function<void(QPainter&)>& draw,
                   double reach = 0);

  private:
    struct Listener {
        int id;
        PointerType type;
        PointerHandler fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    double sx_ = 1, sy_ = 1;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
    bool handCursor_ = false;
    bool decor_ = false;
    quint64 revision_;
    mutable std::shared_ptr<const Mask> mask_;
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

/// A node that draws itself with a painter inside a fixed box of its own units.
class Painted : public Node {
  public:
    using PaintFn = std::function<void(QPainter&, const QRectF&)>;
    Painted(QRectF box, PaintFn paint, Node* parent = nullptr);
    void setBox(QRectF box);
    QRectF box() const { return box_; }
    /// Redraws after state that the paint function reads has changed.
    void refresh() { redraw(); }

    bool drawsSelf() const override { return true; }
    QRectF boundingRect() const override { return box_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    QRectF box_;
    PaintFn paint_;
};

/// A plain rounded rectangle; with no fill it is an invisible hit area.
class Rect : public Node {
  public:
    Rect(QRectF box, QColor fill = Qt::transparent, double radius = 0, Node* parent = nullptr);
    void setFill(QColor c);
    void setStroke(QColor c, double width);
    void setBox(QRectF box);
    QRectF box() const { return box_; }
    bool drawsSelf() const override { return true; }
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    QRectF box_;
    QColor fill_, stroke_ = Qt::transparent;
    double radius_ = 0, strokeWidth_ = 0;
};

/// An SVG picture (a file or a resource), drawn to fit a box of its own units.
class Picture : public Node {
  public:
    Picture(const QString& path, QRectF box, Node* parent = nullptr);
    QString path() const { return path_; }
    bool valid() const;
    bool drawsSelf() const override { return true; }
    QRectF boundingRect() const override { return box_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    QString path_;
    QRectF box_;
};

enum class Align { Left, Center, Right };

/// Text on the display. Without a width it sizes itself around its text; with one it wraps.
class Text : public Node {
  public:
    Text(const QString& text, double size, QColor color, Node* parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString& t);
    void setColor(QColor c);
    void setSize(double px);
    void setBold(bool on);
    void setAlign(Align a);
    /// Fixed width for wrapping and alignment; 0 sizes the box to the text.
    void setWidth(double w);
    /// Sets the lines of a text of several lines (split at '\n', never wrapped) `units` apart, baseline to
    /// baseline, instead of the font's own spacing; its box is then the ink of its lines. 0 restores it.
    void setLineStep(double units);
    /// A rounded plate behind the text, `padding` units around it; transparent for none.
    void setPlate(QColor fill, double padding = 6);
    QFont font() const { return font_; }
    QColor color() const { return color_; }
    /// Height of the text box.
    QRectF box() const { return box_; }
    /// With a line step: the first line's baseline, down from the top of the box.
    double firstBaseline() const { return firstBaseline_; }

    bool drawsSelf() const override { return !text_.isEmpty(); }
    /// The text's box, with its plate's padding round it.
    QRectF boundingRect() const override {
        return box_.adjusted(-platePadding_, -platePadding_, platePadding_, platePadding_);
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    void relayout();
    void paintText(QPainter& on) const;
    QString text_;
    QFont font_;
    QColor color_;
    Align align_ = Align::Left;
    double width_ = 0;
    double lineStep_ = 0;
    double firstBaseline_ = 0;
    QRectF box_;
    QColor plate_ = Qt::transparent;
    double platePadding_ = 0;
};

/// The family of the course's type.
QString typeFamily();
/// Loads the course's fonts from the program's resources; call once before making text.
void loadFonts();

}  // namespace tid
