#include "app/stage_view.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainterPath>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>
#include <limits>

#include "art/palette.h"
#include "platform/stage.h"

namespace tid {

namespace {
constexpr double kFrame = 1.0 / 60;  // the display's rate
// Waking this long after the planned time is a stall (a suspended machine), not time the learner saw.
constexpr double kStall = 3.0;
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

StageView::StageView(Stage& stage) : QGraphicsView(&stage.scene()), stage_(stage) {
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(palette::paper);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSceneRect(0, 0, Stage::kWidth, Stage::kHeight);
    stage_.requestKeyboard = [] { QGuiApplication::inputMethod()->show(); };
    stage_.hideKeyboard = [] { QGuiApplication::inputMethod()->hide(); };
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
    elapsed_.start();
    stage_.clock().onSchedule = [this](double due) { wakeWithin(due); };
    // Every event, not only the window's, may schedule work: it must start from the present.
    QCoreApplication::instance()->installEventFilter(this);
    wake();
}

StageView::~StageView() {
    QCoreApplication::instance()->removeEventFilter(this);
    stage_.clock().onSchedule = nullptr;
}

double StageView::elapse() {
    const double now = wallNow();
    const double dt = now - wakeAt_ > kStall ? std::max(0.0, wakeAt_ - last_) + kFrame : now - last_;
    last_ = now;
    return dt;
}

void StageView::step() {
    Clock& clock = stage_.clock();
    const double started = wallNow();
    stepping_ = true;
    clock.advance(elapse());
    stepping_ = false;
    lastFrame_ = last_;
    setCursor(stage_.handAt(stage_.pointerPos()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (clock.animating()) {
        wakeAt(lastFrame_ + kFrame);
    } else if (const double next = clock.untilNextCall(); next >= 0) {
        wakeAt(last_ + next);
    } else {
        timer_.stop();
        wakeAt_ = kNever;
    }
    if (onWork) onWork(wallNow() - started);
}

void StageView::wakeWithin(double due) {
    if (stepping_) return;  // the frame plans the next one as it ends
    const double at = std::max(last_ + due, lastFrame_ + kFrame);
    if (!timer_.isActive() || at < wakeAt_) wakeAt(at);
}

void StageView::wakeAt(double at) {
    wakeAt_ = at;
    timer_.start(std::max(0, int(std::ceil((at - wallNow()) * 1000))));
}

bool StageView::eventFilter(QObject* watched, QEvent* e) {
    // A clock that sleeps lags behind the wall clock; before an event's handler can schedule anything, its
    // time is brought up to the present.
    if (!stepping_ && wallNow() - last_ > kFrame) stage_.clock().pass(elapse());
    return QGraphicsView::eventFilter(watched, e);
}

void StageView::paintEvent(QPaintEvent* e) {
    const double started = wallNow();
    QGraphicsView::paintEvent(e);
    if (onWork) onWork(wallNow() - started);
    if (onFirstFrame) {
        auto fn = std::move(onFirstFrame);
        onFirstFrame = nullptr;
        fn();
    }
}

double StageView::fitScale(QSizeF size) {
    return std::min(size.width() / Stage::kWidth, size.height() / Stage::kHeight);
}

void StageView::paintMargins(QPainter& painter, const QRectF& rect) {
    // The margins show the background colour only, whatever lies off the stage.
    const QRectF stage(0, 0, Stage::kWidth, Stage::kHeight);
    QPainterPath outside;
    outside.addRect(rect);
    QPainterPath inside;
    inside.addRect(stage);
    painter.fillPath(outside.subtracted(inside), palette::paper);
    if (rect.left() >= stage.left() && rect.right() <= stage.right()) return;
    // The shadow falls a little way onto each margin, darkest at the stage's edge.
    constexpr double kShadow = 18;
    for (const double edge : {stage.left(), stage.right()}) {
        const double out = edge == stage.left() ? -kShadow : kShadow;
        QLinearGradient fall(edge, 0, edge + out, 0);
        fall.setColorAt(0, QColor(0x2D, 0x2A, 0x32, 28));
        fall.setColorAt(1, QColor(0x2D, 0x2A, 0x32, 0));
        painter.fillRect(QRectF(std::min(edge, edge + out), stage.top(), kShadow, stage.height()), fall);
    }
    QPen pen(palette::line, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLine(QPointF(stage.left(), stage.top()), QPointF(stage.left(), stage.bottom()));
    painter.drawLine(QPointF(stage.right(), stage.top()), QPointF(stage.right(), stage.bottom()));
}

void StageView::drawForeground(QPainter* painter, const QRectF& rect) { paintMargins(*painter, rect); }

void StageView::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    // The stage fills the window's width or height exactly; at the stage's own size it is drawn pixel for
    // pixel (fitting the view would keep a margin and blur everything a little).
    const double k = fitScale(viewport()->size());
    setTransform(QTransform::fromScale(k, k));
    centerOn(Stage::kWidth / 2.0, Stage::kHeight / 2.0);
}

QPointF StageView::toStage(QPointF viewPos) const { return mapToScene(viewPos.toPoint()); }

void StageView::mousePressEvent(QMouseEvent* e) {
    if (e->source() != Qt::MouseEventNotSynthesized || e->button() != Qt::LeftButton) return;
    stage_.pointerDown(toStage(e->position()));
    wake();
}

void StageView::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void StageView::mouseMoveEvent(QMouseEvent* e) {
    if (e->source() != Qt::MouseEventNotSynthesized) return;
    stage_.pointerMove(toStage(e->position()));
    wake();
}

void StageView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->source() != Qt::MouseEventNotSynthesized || e->button() != Qt::LeftButton) return;
    stage_.pointerUp(toStage(e->position()));
    wake();
}

void StageView::leaveEvent(QEvent* e) {
    QGraphicsView::leaveEvent(e);
    stage_.pointerLeave();
    wake();
}

void StageView::focusOutEvent(QFocusEvent* e) {
    QGraphicsView::focusOutEvent(e);
    stage_.pointerCancel();
    wake();
}

bool StageView::viewportEvent(QEvent* e) {
    switch (e->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            auto* t = static_cast<QTouchEvent*>(e);
            if (e->type() == QEvent::TouchCancel) {
                stage_.pointerCancel();
                stage_.pointerLeave();
                finger_ = -1;
                wake();
                return true;
            }
            for (const auto& point : t->points()) {
                // The first finger owns the pointer; further fingers are ignored.
                if (finger_ < 0 && point.state() == QEventPoint::Pressed) {
                    finger_ = point.id();
                    stage_.pointerDown(toStage(point.position()));
                } else if (point.id() == finger_) {
                    if (point.state() == QEventPoint::Released) {
                        stage_.pointerUp(toStage(point.position()), true);
                        finger_ = -1;
                    } else if (point.state() == QEventPoint::Updated) {
                        stage_.pointerMove(toStage(point.position()));
                    }
                }
            }
            wake();
            return true;
        }
        default:
            return QGraphicsView::viewportEvent(e);
    }
}

void StageView::keyPressEvent(QKeyEvent* e) {
    stage_.keyDown(e->key(), e->text());
    wake();
}

void StageView::keyReleaseEvent(QKeyEvent* e) {
    if (e->isAutoRepeat()) return;
    stage_.keyUp(e->key(), e->text());
    wake();
}

}  // namespace tid

namespace tid {

void StageView::inputMethodEvent(QInputMethodEvent* e) {
    // Committed text goes to the focused field through the stage; what is still being composed is not text
    // yet.
    if (!e->commitString().isEmpty()) stage_.commitText(e->commitString());
    e->accept();
    wake();
}

}  // namespace tid
