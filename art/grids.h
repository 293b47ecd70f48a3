#pragma once

#include <QRectF>

#include <vector>

namespace tid::look {

/// The area of a page below the shell's top band and above its navigation bar.
inline constexpr QRectF kPageArea(0, 176, 800, 990);
/// Where a page's exercise begins, below its one-line instruction.
inline constexpr double kContentTop = kPageArea.top() + 70;

/// `count` cells of equal size in `columns` columns filling `area` row by row, with `gap` between them.
std::vector<QRectF> grid(const QRectF& area, int count, int columns, double gap = 12);

}  // namespace tid::look
