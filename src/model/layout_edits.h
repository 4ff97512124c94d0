#pragma once
// The user's edits of the common character cell, guarded so that no ink is lost.

#include "model/ink_grid.h"

namespace zw {

enum class LineEdit { DeleteRow, InsertRow, DeleteCol, InsertCol };

bool IsRowEdit(LineEdit edit);

// Carries out `edit` at row or column `line` unless the guard refuses it: a line
// holding ink is never deleted, and no blank line is inserted next to an inner line
// holding ink (at the first and the last line the blank line lands outside the
// ink, so those always pass). Returns whether the edit was carried out; a line
// outside the grid is refused.
bool EditLine(InkGrid& grid, LineEdit edit, int line);

} // namespace zw
