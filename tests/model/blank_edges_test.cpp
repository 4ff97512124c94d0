#include "model/blank_edges.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

using testing::InkFromRows;

TEST(BlankEdges, CountsTheSharedMarginsOfAGrid) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        BlankEdges expected; // top, bottom, left, right
    };
    const Case cases[] = {
        {"blank grid counts one less than its size", {"....", "....", "...."}, {2, 2, 3, 3}},
        {"ink only in the last row", {"....", "....", ".*.."}, {2, 0, 1, 2}},
        {"ink only in the first row", {"...*", "....", "...."}, {0, 2, 3, 0}},
        {"margins on all sides", {".....", "..*..", ".*...", "....."}, {1, 1, 1, 2}},
        {"one row with ink", {"..*."}, {0, 0, 2, 1}},
        {"one row without ink", {"...."}, {0, 0, 3, 3}},
        {"one column", {".", "*", "."}, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountBlankEdges(InkFromRows(c.rows)), c.expected) << c.name;
    }
}

} // namespace
} // namespace zw
