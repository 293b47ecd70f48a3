/*
 * Paints a sentence's backing strip, its letter plates and the marks between them, each from the
 * rectangle and look passed in. No state is kept here, but the painter's pen, brush and
 * antialiasing stay changed. The strip's fill is opaque, so it must be painted before the plates.
 * The two bounds functions state how far painting reaches, so they must change together with the
 * painters.
 */
#include "art/sentence_strip.h"

#include "art/looks.h"
#include "art/palette.h"

namespace tid::look {

namespace {
constexpr double kBadge = 22;  // radius of the verdict's badge
}  // namespace

// The badge is centred on the box's top right corner, so it reaches one radius up and right: 400
// by 60 becomes 422 by 82.
QRectF stripBounds(const QRectF& box) { return box.adjusted(0, -kBadge, kBadge, 0); }

void paintStrip(QPainter& p, const QRectF& box, StripLook look) {
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge = look == StripLook::Right   ? palette::right
                        : look == StripLook::Wrong ? palette::wrong
                                                   : palette::line;
    p.setPen(QPen(edge, look == StripLook::Plain ? 2 : 4));
    p.setBrush(palette::accentSoft.lighter(108));
    // An inset of 2 is half the thicker pen, which keeps the judged edge inside the box.
    p.drawRoundedRect(box.adjusted(2, 2, -2, -2), kRadius, kRadius);
    if (look == StripLook::Plain) return;
    const QRectF badge(box.right() - kBadge, box.top() - kBadge, 2 * kBadge, 2 * kBadge);
    p.setPen(QPen(palette::card, kStroke));
    p.setBrush(edge);
    // Half of kStroke, so the outline stays within the badge's square and thus within stripBounds.
    p.drawEllipse(badge.adjusted(1.5, 1.5, -1.5, -1.5));
    const double inset = kBadge * (look == StripLook::Right ? 0.3 : 0.4);
    drawIcon(p, look == StripLook::Right ? Icon::Tick : Icon::Cross,
             badge.adjusted(inset, inset, -inset, -inset), palette::card);
}

QRectF letterCellBounds(const QRectF& plate) { return plate.adjusted(-1, 0, 1, 0); }

void paintLetterCell(QPainter& p, const QRectF& plate, bool wordStart, bool wordEnd) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::card);
    const double r = kRadius / 2;
    p.drawRoundedRect(plate, r, r);
    // Square corners where the band goes on into the next letter, reaching over the seam.
    const QRectF over = letterCellBounds(plate);
    // With r = 7 this is 8 wide: 1 over the seam and 7 to cover the rounding.
    if (!wordStart) p.drawRect(QRectF(over.left(), plate.top(), r + 1, plate.height()));
    if (!wordEnd) p.drawRect(QRectF(plate.right() - r, plate.top(), r + 1, plate.height()));
}

void paintGap(QPainter& p, const QRectF& between, GapLook look) {
    p.setRenderHint(QPainter::Antialiasing);
    const double x = between.center().x();
    if (look == GapLook::Closed) {
        // A dot under the seam: a place to press.
        p.setPen(Qt::NoPen);
        p.setBrush(palette::inkSoft);
        // The dot reaches 13.5 below `between`, outside the rectangle passed in.
        p.drawEllipse(QPointF(x, between.bottom() + 10), 3.5, 3.5);
        return;
    }
    p.setPen(QPen(palette::primary, kStroke, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, between.top() + 6), QPointF(x, between.bottom() - 6));
}

}  // namespace tid::look
