#pragma once

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QTimer>

#include <functional>

namespace tid {

class Stage;

/// The window's view of the stage: scales it to fit, turns mouse, touch and keys into the stage's one
/// pointer and its key events, and steps the clock in real time, sleeping while nothing moves.
class StageView : public QGraphicsView {
  public:
    explicit StageView(Stage& stage);

    /// Runs the clock's frames until nothing is pending within the next moment.
    void wake();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

  private:
    QPointF toStage(QPointF viewPos) const;
    void step();

    Stage& stage_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    double last_ = 0;
    int finger_ = -1;  // the touch point that owns the pointer

  public:
    /// Runs once after the first frame has been drawn.
    std::function<void()> onFirstFrame;
};

}  // namespace tid
