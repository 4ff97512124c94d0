#pragma once
// The user's edits of the common character cell, guarded so that no ink is lost:
// each works on the grid's current row or column and says whether it was carried out.

#include "model/cell_grid.h"

namespace zw {

// Refused when the current row (column) holds a cell "*".
bool DeleteCurrentRow(CellGrid& grid);
bool DeleteCurrentCol(CellGrid& grid);
// Refused when the current row (column) is an inner one holding a cell "*";
// the first and the last always pass.
bool InsertAtCurrentRow(CellGrid& grid);
bool InsertAtCurrentCol(CellGrid& grid);

} // namespace zw
