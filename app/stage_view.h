#pragma once

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QTimer>

#include <functional>

namespace tid {

class Stage;

/// The window's view of the stage: scales it to fit, turns mouse, touch and keys into the stage's one
/// pointer and its key events, and steps the clock by the wall clock, sleeping while nothing moves.
class StageView : public QGraphicsView {
  public:
    explicit StageView(Stage& stage);
    ~StageView() override;

    /// Runs a frame soon, and frames from then on for as long as anything moves.
    void wake() { wakeWithin(0); }

    /// The scale at which the stage fills a window of `size`: its width or its height exactly.
    static double fitScale(QSizeF size);
    /// Paints what of `rect` (in stage units) lies off the stage: the background colour, and at the stage's
    /// sides a fine edge and a soft shadow, so that in a wide window the stage reads as one sheet.
    static void paintMargins(QPainter& painter, const QRectF& rect);

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    /// A second press soon after the first is a press like any other: the stage knows no double-click.
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

  private:
    QPointF toStage(QPointF viewPos) const;
    double wallNow() const { return elapsed_.nsecsElapsed() / 1e9; }
    /// Seconds from the clock's time to the present, which becomes the clock's time.
    double elapse();
    void step();
    /// Makes sure that a frame runs no later than `due` seconds from the clock's time.
    void wakeWithin(double due);
    void wakeAt(double at);

    Stage& stage_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    // Wall-clock seconds: where the clock's time stands, the last frame, the next planned frame.
    double last_ = 0;
    double lastFrame_ = -1;
    double wakeAt_ = 0;
    bool stepping_ = false;
    int finger_ = -1;  // the touch point that owns the pointer

  public:
    /// Runs once after the first frame has been drawn.
    std::function<void()> onFirstFrame;
    /// Runs after each step of the clock and after each drawing, with the seconds it took: what the
    /// window's frames cost.
    std::function<void(double seconds)> onWork;
};

}  // namespace tid
