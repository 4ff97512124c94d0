#pragma once
// A rectangle of text cells with a current cell: the one store of every grid the
// window shows (glyph, tables, working grid, analysis table).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

class CellGrid {
  public:
    // A new grid holds empty cells; its current cell is the first non-header cell.
    CellGrid(int cols, int rows, int fixedCols = 0, int fixedRows = 0);

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }

    // A count below 1 becomes 1; cells inside both extents keep their text, new
    // cells are empty, and a current row/column that falls outside moves to the last one.
    void setRowCount(int n);
    void setColCount(int n);
    void setSize(int cols, int rows);

    // Outside the grid: reads give the empty text, writes are ignored.
    const std::string& cell(int c, int r) const;
    void setCell(int c, int r, std::string_view text) {
        if (!inside(c, r)) {
            return;
        }
        std::string& cell = cells_[index(c, r)];
        if (text.size() == 1) {
            // The scan writes thousands of "*" per glyph: kept inline, and a
            // one-character text skips the general replace with its aliasing checks.
            cell.clear();
            cell.push_back(text.front());
        } else {
            cell.assign(text);
        }
        ++revision_;
    }
    bool isInk(int c, int r) const {
        if (!inside(c, r)) {
            return false;
        }
        const std::string& text = cells_[index(c, r)];
        return text.size() == 1 && text[0] == '*';
    }

    int currentCol() const { return currentCol_; }
    int currentRow() const { return currentRow_; }
    // Throws std::out_of_range for an index outside the grid; nothing changes then.
    void setCurrentRow(int r);
    void setCurrentCol(int c);

    // Copies min(this count, source count) cells; the rest of the target keeps its texts.
    void copyRow(int r, const CellGrid& source, int sourceRow);
    void copyCol(int c, const CellGrid& source, int sourceCol);
    void clearRow(int r);
    void clearCol(int c);
    void clearAll();

    // Grows by one on every change of cells, size or current cell, so a view can
    // tell cheaply whether it has to redraw.
    std::uint64_t revision() const { return revision_; }

    bool operator==(const CellGrid& other) const;

  private:
    std::size_t index(int c, int r) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(c);
    }
    bool inside(int c, int r) const { return c >= 0 && c < cols_ && r >= 0 && r < rows_; }
    void resize(int cols, int rows);

    int cols_;
    int rows_;
    int fixedCols_;
    int fixedRows_;
    int currentCol_;
    int currentRow_;
    std::vector<std::string> cells_; // row-major
    std::uint64_t revision_ = 0;
};

// The four row and column operations on a grid of texts; the layout edits themselves
// work on an InkGrid. Each refuses an index outside the grid with std::out_of_range
// before anything changes.
void DeleteGridRow(CellGrid& grid, std::uint16_t index);
void DeleteGridCol(CellGrid& grid, std::uint16_t index);
void InsertGridRow(CellGrid& grid, std::uint16_t index);
void InsertGridCol(CellGrid& grid, std::uint16_t index);

} // namespace zw
