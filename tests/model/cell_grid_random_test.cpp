// Random sequences of the four line operations against a plain reference that
// applies their net effect to a vector of rows.

#include "model/cell_grid.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zw {
namespace {

struct Reference {
    std::vector<std::vector<std::string>> rows; // rows[r][c]
    int curCol = 0;
    int curRow = 0;

    int height() const { return static_cast<int>(rows.size()); }
    int width() const { return static_cast<int>(rows.front().size()); }

    void deleteRow(int i) {
        curRow = i;
        if (height() == 1) {
            return;
        }
        rows.erase(rows.begin() + i);
        curRow = std::min(curRow, height() - 1);
    }
    void insertRow(int i) {
        curRow = i;
        const auto at = i == 0 ? rows.begin() : rows.begin() + i + 1;
        rows.insert(at, std::vector<std::string>(static_cast<std::size_t>(width())));
    }
    void deleteCol(int i) {
        curCol = i;
        if (width() == 1) {
            return;
        }
        for (auto& row : rows) {
            row.erase(row.begin() + i);
        }
        curCol = std::min(curCol, width() - 1);
    }
    void insertCol(int i) {
        curCol = i;
        for (auto& row : rows) {
            row.insert(i == 0 ? row.begin() : row.begin() + i + 1, std::string());
        }
    }
};

void ExpectSame(const CellGrid& grid, const Reference& ref, const std::string& where) {
    ASSERT_EQ(grid.rowCount(), ref.height()) << where;
    ASSERT_EQ(grid.colCount(), ref.width()) << where;
    for (int r = 0; r < ref.height(); ++r) {
        for (int c = 0; c < ref.width(); ++c) {
            ASSERT_EQ(grid.cell(c, r),
                      ref.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                << where << " at " << c << "," << r;
        }
    }
    ASSERT_EQ(grid.currentCol(), ref.curCol) << where;
    ASSERT_EQ(grid.currentRow(), ref.curRow) << where;
}

TEST(CellGridRandom, LineOperationsMatchAPlainReference) {
    std::mt19937 random(20261215);
    for (int trial = 0; trial < 300; ++trial) {
        const int width = std::uniform_int_distribution(1, 7)(random);
        const int height = std::uniform_int_distribution(1, 7)(random);
        CellGrid grid(width, height);
        Reference ref;
        ref.rows.assign(static_cast<std::size_t>(height),
                        std::vector<std::string>(static_cast<std::size_t>(width)));
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const std::string text = std::uniform_int_distribution(0, 2)(random) == 0
                                             ? "*"
                                             : "t" + std::to_string(trial * 100 + r * 10 + c);
                grid.setCell(c, r, text);
                ref.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = text;
            }
        }
        for (int step = 0; step < 25; ++step) {
            const int op = std::uniform_int_distribution(0, 3)(random);
            const bool rowOp = op < 2;
            // Mostly the current line, as the window does, sometimes any line.
            int index = rowOp ? grid.currentRow() : grid.currentCol();
            if (std::uniform_int_distribution(0, 2)(random) == 0) {
                index = std::uniform_int_distribution(0, (rowOp ? ref.height() : ref.width()) -
                                                             1)(random);
            }
            const auto i = static_cast<std::uint16_t>(index);
            switch (op) {
            case 0:
                DeleteGridRow(grid, i);
                ref.deleteRow(index);
                break;
            case 1:
                InsertGridRow(grid, i);
                ref.insertRow(index);
                break;
            case 2:
                DeleteGridCol(grid, i);
                ref.deleteCol(index);
                break;
            default:
                InsertGridCol(grid, i);
                ref.insertCol(index);
                break;
            }
            ExpectSame(grid, ref,
                       "trial " + std::to_string(trial) + " step " + std::to_string(step) + " op " +
                           std::to_string(op) + " index " + std::to_string(index));
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

} // namespace
} // namespace zw
