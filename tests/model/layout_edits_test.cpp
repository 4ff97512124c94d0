#include "model/blank_edges.h"
#include "model/layout_edits.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

using testing::InkFromRows;
using testing::RowsOf;

// A column case is its row case turned by a quarter.
std::vector<std::string> Turned(const std::vector<std::string>& rows) {
    std::vector<std::string> columns(rows.front().size(), std::string(rows.size(), '.'));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            columns[c][r] = rows[r][c];
        }
    }
    return columns;
}

TEST(LayoutEdits, EditsAreGuardedAgainstInkForRowsAndColumnsAlike) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool insert;
        int line;
        bool carriedOut;
        std::vector<std::string> after;
    };
    const std::vector<std::string> glyph = {"...", ".*.", "...", ".*."};
    const Case cases[] = {
        {"delete a line with ink", glyph, false, 1, false, glyph},
        {"delete a blank inner line", glyph, false, 2, true, {"...", ".*.", ".*."}},
        {"delete the blank first line", glyph, false, 0, true, {".*.", "...", ".*."}},
        {"delete the blank only line", {"..."}, false, 0, true, {"..."}},
        {"insert at line 0 with ink goes in front",
         {".*.", "..."},
         true,
         0,
         true,
         {"...", ".*.", "..."}},
        {"insert at the last line with ink goes after it",
         glyph,
         true,
         3,
         true,
         {"...", ".*.", "...", ".*.", "..."}},
        {"insert at an inner line with ink", glyph, true, 1, false, glyph},
        {"insert after a blank inner line",
         glyph,
         true,
         2,
         true,
         {"...", ".*.", "...", "...", ".*."}},
        {"insert into a one-line grid with ink", {"*.."}, true, 0, true, {"...", "*.."}},
        {"a line outside the grid", glyph, false, 4, false, glyph},
        {"a negative line", glyph, true, -1, false, glyph},
    };
    for (const Case& c : cases) {
        for (const bool columns : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (columns ? " (columns)" : " (rows)"));
            InkGrid grid = InkFromRows(columns ? Turned(c.rows) : c.rows);
            const LineEdit edit = columns ? (c.insert ? LineEdit::InsertCol : LineEdit::DeleteCol)
                                          : (c.insert ? LineEdit::InsertRow : LineEdit::DeleteRow);
            EXPECT_EQ(EditLine(grid, edit, c.line), c.carriedOut);
            EXPECT_EQ(RowsOf(grid), columns ? Turned(c.after) : c.after);
        }
    }
}

TEST(LayoutEdits, ASecondInsertAtTheFormerLastInkedRowIsRefused) {
    InkGrid grid = InkFromRows({"...", ".*."});
    ASSERT_TRUE(EditLine(grid, LineEdit::InsertRow, 1));
    EXPECT_EQ(CountBlankEdges(grid).bottom, 1);
    EXPECT_FALSE(EditLine(grid, LineEdit::InsertRow, 1));
    EXPECT_EQ(RowsOf(grid), (std::vector<std::string>{"...", ".*.", "..."}));
}

} // namespace
} // namespace zw
