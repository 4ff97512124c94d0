#pragma once
// Grids drawn as strings in tests: '*' is an ink cell, '.' an empty one, any other
// character a cell holding that one character (in an ink grid: a blank cell).

#include "model/cell_grid.h"
#include "model/ink_grid.h"

#include <string>
#include <vector>

namespace zw::testing {

inline CellGrid GridFromRows(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 1 : static_cast<int>(rows.front().size());
    CellGrid grid(width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (ch != '.') {
                grid.setCell(c, r, std::string(1, ch));
            }
        }
    }
    return grid;
}

// Cells of more than one character show as '?', so a test can still see them differ.
inline std::vector<std::string> RowsOf(const CellGrid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        std::string row;
        for (int c = 0; c < grid.colCount(); ++c) {
            const std::string& text = grid.cell(c, r);
            row += text.empty() ? '.' : (text.size() == 1 ? text[0] : '?');
        }
        rows.push_back(row);
    }
    return rows;
}

inline InkGrid InkFromRows(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 1 : static_cast<int>(rows.front().size());
    InkGrid ink(width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            ink.set(c, r, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '*');
        }
    }
    return ink;
}

inline std::vector<std::string> RowsOf(const InkGrid& ink) {
    std::vector<std::string> rows;
    for (int r = 0; r < ink.height(); ++r) {
        std::string row;
        for (int c = 0; c < ink.width(); ++c) {
            row += ink.ink(c, r) ? '*' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace zw::testing
