#include "model/blank_edges.h"

namespace zw {

BlankEdges CountBlankEdges(const InkGrid& grid) {
    const int lastRow = grid.height() - 1;
    const int lastCol = grid.width() - 1;
    const InkBounds ink = grid.inkBounds();
    if (ink.empty()) {
        return {lastRow, lastRow, lastCol, lastCol};
    }
    return {ink.top, lastRow - ink.bottom, ink.left, lastCol - ink.right};
}

} // namespace zw
