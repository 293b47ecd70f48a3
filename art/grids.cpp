#include "art/grids.h"

#include <algorithm>

namespace tid::look {

std::vector<QRectF> grid(const QRectF& area, int count, int columns, double gap) {
    std::vector<QRectF> cells;
    if (count <= 0 || columns <= 0) return cells;
    const int rows = (count + columns - 1) / columns;
    const double w = (area.width() - gap * (columns - 1)) / columns;
    const double h = (area.height() - gap * (rows - 1)) / rows;
    for (int i = 0; i < count; ++i) {
        const int r = i / columns, c = i % columns;
        // A last row that is not full is centred.
        const int inRow = r == rows - 1 ? count - r * columns : columns;
        const double offset = (columns - inRow) * (w + gap) / 2;
        cells.emplace_back(area.left() + offset + c * (w + gap), area.top() + r * (h + gap), w, h);
    }
    return cells;
}

}  // namespace tid::look
