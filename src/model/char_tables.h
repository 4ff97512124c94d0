#pragma once
// The ANSI table (codes 32..255) and the range table, and the rule that a code whose
// range-table cell was typed over is drawn as the space.

#include "model/cell_grid.h"

#include <string>
#include <vector>

namespace zw {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 255;
constexpr int kAnsiColumns = kLastCode - kFirstCode + 1;

// The one-byte text of a code.
std::string OneCharText(int code);

// Row 0 the decimal codes, row 1 their characters, for 32..255.
void FillAnsiTable(CellGrid& ansiTable);

// Lays the range table out for from..to: column count to - from + 1 (at least 1),
// every cell emptied, then each code's decimal text and character; nothing when to < from.
void LayOutRangeTable(CellGrid& rangeTable, int from, int to);

// The codes of from..to whose range-table cell (code - from, 1) no longer holds
// exactly the code's one-character text: the user typed over them, and they are
// drawn as the space.
std::vector<int> TypedOverCodes(const CellGrid& rangeTable, int from, int to);

// "129-160,200" for the codes 129..160 and 200: runs of consecutive codes as ranges, in
// ascending order, each code once, as `--blank` reads them.
std::string CodeRanges(std::vector<int> codes);

} // namespace zw
