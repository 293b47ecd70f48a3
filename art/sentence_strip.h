#pragma once

#include <QPainter>
#include <QRectF>

namespace tid::look {

/// The strip behind a sentence of letter cells: plain while the learner works, or judged.
enum class StripLook { Plain, Right, Wrong };
/// The area a strip of `box` paints: the strip and, at its top right corner, the badge of a verdict.
QRectF stripBounds(const QRectF& box);
/// Paints the strip in `box`; a judged strip has its edge in the verdict's colour and a tick or a cross
/// on its top right corner.
void paintStrip(QPainter& p, const QRectF& box, StripLook look);

/// The plate of one letter of a sentence. Plates side by side make one band; a band's corners are round
/// where a word starts and ends.
void paintLetterCell(QPainter& p, const QRectF& plate, bool wordStart, bool wordEnd);
/// The area a letter's plate paints: a little over its neighbours', so that a band shows no seams.
QRectF letterCellBounds(const QRectF& plate);

/// A place between two letters: closed (a small mark to press) or opened (a divider that closes it).
enum class GapLook { Closed, Open };
/// Paints the mark of a gap between two plates; `between` is the space from one plate to the next.
void paintGap(QPainter& p, const QRectF& between, GapLook look);

}  // namespace tid::look
