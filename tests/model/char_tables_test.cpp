#include "model/char_tables.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(CharTables, AnsiTableHoldsEveryCodeWithItsCharacter) {
    CellGrid ansi(kAnsiColumns, 2, 0, 1);
    FillAnsiTable(ansi);
    EXPECT_EQ(ansi.cell(0, 0), "32");
    EXPECT_EQ(ansi.cell(0, 1), " ");
    EXPECT_EQ(ansi.cell(223, 0), "255");
    EXPECT_EQ(ansi.cell(223, 1), "\xFF");
    EXPECT_EQ(ansi.cell(127 - 32, 1), "\x7F");
    EXPECT_EQ(ansi.cell(160 - 32, 1), "\xA0");
}

TEST(CharTables, RangeTableIsLaidOutAfreshForEveryRange) {
    struct Case {
        int from, to;
        int columns;
        const char* lastCode;
    };
    const Case cases[] = {{32, 255, 224, "255"}, {32, 32, 1, "32"}, {32, 100, 69, "100"}};
    for (const Case& c : cases) {
        CellGrid range(224, 2, 0, 1);
        range.setCell(0, 1, "typed over");
        LayOutRangeTable(range, c.from, c.to);
        EXPECT_EQ(range.colCount(), c.columns);
        EXPECT_EQ(range.cell(0, 1), " ") << "an edit is discarded";
        EXPECT_EQ(range.cell(c.columns - 1, 0), c.lastCode);
    }
    CellGrid backwards(5, 2, 0, 1);
    backwards.setCell(0, 0, "32");
    LayOutRangeTable(backwards, 40, 32);
    EXPECT_EQ(backwards.colCount(), 1);
    EXPECT_EQ(backwards.cell(0, 0), "");
    EXPECT_EQ(backwards.cell(0, 1), "");
}

TEST(CharTables, EveryCellThatIsNotExactlyItsCodesCharacterWasTypedOver) {
    CellGrid range(224, 2, 0, 1);
    LayOutRangeTable(range, 32, 255);
    EXPECT_EQ(TypedOverCodes(range, 32, 255), std::vector<int>{});
    range.setCell(65 - 32, 1, "");
    range.setCell(66 - 32, 1, "BB");
    range.setCell(67 - 32, 1, "c");
    range.setCell(255 - 32, 1, "\xFF ");
    EXPECT_EQ(TypedOverCodes(range, 32, 255), (std::vector<int>{65, 66, 67, 255}));
    EXPECT_EQ(TypedOverCodes(range, 32, 66), (std::vector<int>{65, 66})) << "only the range";
    EXPECT_EQ(TypedOverCodes(range, 40, 39), std::vector<int>{});
}

TEST(CharTables, CodeRangesJoinRunsOfCodes) {
    const struct {
        std::vector<int> codes;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{65}, "65"},
        {{65, 66}, "65-66"},
        {{200, 129, 130, 131, 65, 130}, "65,129-131,200"},
        {{32, 34, 36}, "32,34,36"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeRanges(c.codes), c.text);
    }
}

} // namespace
} // namespace zw
