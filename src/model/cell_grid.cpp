#include "model/cell_grid.h"

#include <algorithm>
#include <stdexcept>

namespace zw {

namespace {

const std::string kEmpty;

// Most cells of a glyph are empty; clearing is far cheaper than a string assignment.
void assignCell(std::string& target, const std::string& source) {
    if (source.empty()) {
        target.clear();
    } else {
        target = source;
    }
}

} // namespace

CellGrid::CellGrid(int cols, int rows, int fixedCols, int fixedRows)
    : cols_(std::max(cols, 1)), rows_(std::max(rows, 1)), fixedCols_(fixedCols),
      fixedRows_(fixedRows), currentCol_(std::min(fixedCols, cols_ - 1)),
      currentRow_(std::min(fixedRows, rows_ - 1)),
      cells_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_)) {}

void CellGrid::resize(int cols, int rows) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    if (cols == cols_ && rows == rows_) {
        return;
    }
    std::vector<std::string> cells(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    const int keepCols = std::min(cols, cols_);
    const int keepRows = std::min(rows, rows_);
    for (int r = 0; r < keepRows; ++r) {
        for (int c = 0; c < keepCols; ++c) {
            cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                  static_cast<std::size_t>(c)] = std::move(cells_[index(c, r)]);
        }
    }
    cells_ = std::move(cells);
    cols_ = cols;
    rows_ = rows;
    currentCol_ = std::min(currentCol_, cols_ - 1);
    currentRow_ = std::min(currentRow_, rows_ - 1);
    ++revision_;
}

void CellGrid::setRowCount(int n) {
    resize(cols_, n);
}
void CellGrid::setColCount(int n) {
    resize(n, rows_);
}
void CellGrid::setSize(int cols, int rows) {
    resize(cols, rows);
}

const std::string& CellGrid::cell(int c, int r) const {
    return inside(c, r) ? cells_[index(c, r)] : kEmpty;
}

void CellGrid::setCurrentRow(int r) {
    if (r == currentRow_) {
        return;
    }
    if (r < 0 || r >= rows_) {
        throw std::out_of_range("row " + std::to_string(r) + " lies outside a grid of " +
                                std::to_string(rows_) + " rows");
    }
    currentRow_ = r;
    ++revision_;
}

void CellGrid::setCurrentCol(int c) {
    if (c == currentCol_) {
        return;
    }
    if (c < 0 || c >= cols_) {
        throw std::out_of_range("column " + std::to_string(c) + " lies outside a grid of " +
                                std::to_string(cols_) + " columns");
    }
    currentCol_ = c;
    ++revision_;
}

void CellGrid::copyRow(int r, const CellGrid& source, int sourceRow) {
    if (r < 0 || r >= rows_) {
        return;
    }
    const int n = std::min(cols_, source.cols_);
    const bool sourceInside = sourceRow >= 0 && sourceRow < source.rows_;
    for (int i = 0; i < n; ++i) {
        // Plain assignment reuses the target's buffer; copying a row onto itself is harmless.
        assignCell(cells_[index(i, r)],
                   sourceInside ? source.cells_[source.index(i, sourceRow)] : kEmpty);
    }
    ++revision_;
}

void CellGrid::copyCol(int c, const CellGrid& source, int sourceCol) {
    if (c < 0 || c >= cols_) {
        return;
    }
    const int n = std::min(rows_, source.rows_);
    const bool sourceInside = sourceCol >= 0 && sourceCol < source.cols_;
    for (int i = 0; i < n; ++i) {
        assignCell(cells_[index(c, i)],
                   sourceInside ? source.cells_[source.index(sourceCol, i)] : kEmpty);
    }
    ++revision_;
}

void CellGrid::clearRow(int r) {
    if (r < 0 || r >= rows_) {
        return;
    }
    for (int c = 0; c < cols_; ++c) {
        cells_[index(c, r)].clear();
    }
    ++revision_;
}

void CellGrid::clearCol(int c) {
    if (c < 0 || c >= cols_) {
        return;
    }
    for (int r = 0; r < rows_; ++r) {
        cells_[index(c, r)].clear();
    }
    ++revision_;
}

void CellGrid::clearAll() {
    for (auto& text : cells_) {
        if (!text.empty()) { // most cells of a glyph are empty already
            text.clear();
        }
    }
    ++revision_;
}

bool CellGrid::operator==(const CellGrid& other) const {
    return cols_ == other.cols_ && rows_ == other.rows_ && fixedCols_ == other.fixedCols_ &&
           fixedRows_ == other.fixedRows_ && currentCol_ == other.currentCol_ &&
           currentRow_ == other.currentRow_ && cells_ == other.cells_;
}

namespace {

void requireRow(const CellGrid& grid, std::uint16_t index) {
    if (index >= grid.rowCount()) {
        throw std::out_of_range("row " + std::to_string(index) + " lies outside a grid of " +
                                std::to_string(grid.rowCount()) + " rows");
    }
}

void requireCol(const CellGrid& grid, std::uint16_t index) {
    if (index >= grid.colCount()) {
        throw std::out_of_range("column " + std::to_string(index) + " lies outside a grid of " +
                                std::to_string(grid.colCount()) + " columns");
    }
}

} // namespace

void DeleteGridRow(CellGrid& grid, std::uint16_t index) {
    requireRow(grid, index);
    const int n = grid.rowCount();
    grid.setCurrentRow(index);
    for (int k = index; k <= n - 2; ++k) {
        grid.copyRow(k, grid, k + 1);
    }
    // On the last row this shrink also moves the current row up to the new last row;
    // on a one-row grid it changes nothing.
    grid.setRowCount(n - 1);
}

void DeleteGridCol(CellGrid& grid, std::uint16_t index) {
    requireCol(grid, index);
    const int n = grid.colCount();
    grid.setCurrentCol(index);
    for (int k = index; k <= n - 2; ++k) {
        grid.copyCol(k, grid, k + 1);
    }
    grid.setColCount(n - 1);
}

void InsertGridRow(CellGrid& grid, std::uint16_t index) {
    requireRow(grid, index);
    const int n = grid.rowCount();
    grid.setRowCount(n + 1);
    grid.setCurrentRow(index);
    for (int k = n; k >= index + 1; --k) {
        grid.copyRow(k, grid, k - 1);
    }
    grid.clearRow(index != 0 ? index + 1 : 0);
}

void InsertGridCol(CellGrid& grid, std::uint16_t index) {
    requireCol(grid, index);
    const int n = grid.colCount();
    grid.setColCount(n + 1);
    grid.setCurrentCol(index);
    for (int k = n; k >= index + 1; --k) {
        grid.copyCol(k, grid, k - 1);
    }
    grid.clearCol(index != 0 ? index + 1 : 0);
}

} // namespace zw
