#pragma once
// Counting the blank rows and columns that a glyph or overlay leaves at its four edges.

#include "model/ink_grid.h"

namespace zw {

struct BlankEdges {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const BlankEdges&) const = default;
};

// A row (column) is blank when none of its cells is ink. With no ink at all each
// count is the number of rows (columns) less one: the search from either side stops
// at the far edge.
BlankEdges CountBlankEdges(const InkGrid& grid);

} // namespace zw
