#pragma once

#include <QGraphicsScene>
#include <QImage>
#include <QPointer>

#include <functional>
#include <map>

#include "platform/clock.h"
#include "platform/node.h"

namespace tid {

class TextField;

/// The stage: an 800 × 1280 display tree and the one pointer that acts on it. Mouse and touch arrive here
/// in stage units; the first finger owns the pointer. A press captures the pointer: move and release go to
/// the pressed object wherever they happen, and a click is a release over the object that was pressed.
class Stage {
  public:
    static constexpr double kWidth = 800;
    static constexpr double kHeight = 1280;

    explicit Stage(Clock& clock);
    ~Stage();

    Clock& clock() const { return clock_; }
    QGraphicsScene& scene() { return scene_; }
    Node& root() { return *root_; }

    void pointerDown(QPointF pos);
    void pointerMove(QPointF pos);
    void pointerUp(QPointF pos, bool touch = false);
    /// A cancelled touch or lost focus: a drag ends as a release where the pointer was.
    void pointerCancel();
    /// The pointer has left the window (or a finger was lifted): no object stays hovered.
    void pointerLeave();
    QPointF pointerPos() const { return pos_; }

    /// A click sent by code: the target's click handlers run as for a real click.
    void click(Node& target);
    /// A press sent by code to a control.
    void press(Node& target);

    /// The node follows the pointer, keeping its offset from it, until `stopDrag`. It is taken from any
    /// tween that was moving it.
    void startDrag(Node& node);
    void stopDrag();
    Node* dragged() const { return dragged_; }

    /// Forgets every object of a subtree that is leaving: no press, hover, drag or focus stays on it.
    void release(const Node& subtree);
    /// The object a pointer event at `pos` would reach, or null.
    Node* pick(QPointF pos) const;
    /// Whether the hand cursor shows at `pos`.
    bool handAt(QPointF pos) const;
    Node* hovered() const { return hovered_; }

    /// Key events from the keyboard, delivered to the focused text field and then to the key listeners.
    void keyDown(int key, const QString& text = {});
    void keyUp(int key, const QString& text = {});
    /// Committed text from an input method (or a test), for the focused text field. A committed line
    /// break is the Enter key, as some on-screen keyboards send it.
    void commitText(const QString& text);
    int onKeyUp(std::function<void(int key)> fn);
    void offKey(int id);

    /// Gives a text field the keyboard focus and, unless told not to, asks for the on-screen keyboard.
    /// Null takes the focus away and puts the on-screen keyboard away.
    void setFocus(TextField* field, bool keyboard = true);
    TextField* focus() const { return focus_; }
    /// Whether the on-screen keyboard has been asked for since the focus last changed.
    bool keyboardRequested() const { return keyboardRequested_; }
    /// Called when focus is given, to raise the on-screen keyboard (set by the window).
    std::function<void()> requestKeyboard;
    /// Called when the focus is taken away, to put the on-screen keyboard away (set by the window).
    std::function<void()> hideKeyboard;

    /// The stage drawn at `scale` pixels per unit.
    QImage render(double scale = 1.0);

  private:
    void deliver(Node* target, PointerType type, bool synthetic = false);
    void updateHover(QPointF pos);

    Clock& clock_;
    QGraphicsScene scene_;
    Node* root_;
    QPointF pos_;
    bool down_ = false;
    QPointer<Node> pressed_;
    QPointer<Node> hovered_;
    QPointer<Node> dragged_;
    QPointF dragOffset_;
    QPointer<TextField> focus_;
    bool keyboardRequested_ = false;
    std::map<int, std::function<void(int)>> keyUp_;
    int nextKey_ = 1;
};

/// A text field the learner types into: a character restriction, a length limit and
/// the keyboard focus. Text comes from keys and from the input method, so å, ä, ö and dead keys work.
class TextField : public Node {
  public:
    TextField(double width, double size, QColor color, Node* parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString& t);
    /// Only these characters can be typed; empty allows all.
    void setRestrict(const QString& allowed) { restrict_ = allowed; }
    /// At most this many characters; 0 is no limit.
    void setMaxChars(int n) { maxChars_ = n; }
    void setAlign(Align a);
    Text& label() { return *label_; }

    /// Typed text, filtered by the restriction and the limit.
    void insert(const QString& typed);
    void backspace();
    /// Called after every change made by typing.
    std::function<void()> onChange;
    /// Called for each key pressed while the field has the focus.
    std::function<void(int key)> onKey;

    bool drawsSelf() const override { return true; }
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;

  protected:
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery q) const override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    friend class Stage;
    /// The stage's focus: the caret shows while the field has it.
    void setFocused(bool on);

    Text* label_;
    QString text_;
    QString restrict_;
    int maxChars_ = 0;
    double width_;
    Align align_ = Align::Left;
    bool focused_ = false;
};

/// Whether the boxes of two objects, as shown, meet.
bool boundsOverlap(const Node& a, const Node& b);
/// Whether two objects, at their scales and rotations and at their places rounded to whole units, share a
/// fully opaque pixel; drawn whether or not either is shown. What an object draws is kept while only its
/// place changes; `fresh` draws both again all the same, and keeps nothing.
bool pixelsOverlap(const Node& a, const Node& b, bool fresh = false);

}  // namespace tid
