#pragma once
// Counting the blank rows and columns that a grid leaves at its four edges.

#include "model/cell_grid.h"

namespace zw {

struct BlankEdges {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const BlankEdges&) const = default;
};

// Whether any cell of row r (column c) is "*".
bool RowHasInk(const CellGrid& grid, int r);
bool ColHasInk(const CellGrid& grid, int c);

// A row (column) is blank when no cell of it is "*". With no ink at all each
// count is RowCount - 1 (ColCount - 1).
int CountBlankTop(const CellGrid& grid);
int CountBlankBottom(const CellGrid& grid);
int CountBlankLeft(const CellGrid& grid);
int CountBlankRight(const CellGrid& grid);
BlankEdges CountBlankEdges(const CellGrid& grid);

} // namespace zw
