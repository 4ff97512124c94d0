// The conversion run on a rasteriser whose glyphs are drawn as strings, so every
// expected line can be worked out by hand from the band rule (top row bit 0).

#include "font/conversion.h"

#include "model/char_tables.h"
#include "support/fake_rasteriser.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace zw {
namespace {

using testing::FakeFont;
using testing::FakeRasteriser;
using testing::RowsOf;

// Cell 5 rows; "W" 2 and "%" 4 wide: 4 columns upright, 2 + 1 = 3 italic.
std::unique_ptr<Rasteriser> SmallFont() {
    auto font = std::make_shared<FakeFont>();
    font->widthOfW = 2;
    font->widthOfPercent = 4;
    font->cellHeight = 5;
    font->glyphs = {
        {'A', {".##.", "#..#", "####", "#..#", "...."}},
        {'B', {"###.", "#..#", "###.", "#..#", "###."}},
        {'(', {"..#.", ".#..", ".#..", "..#.", "...."}},
        {'_', {"....", "....", "....", "....", "####"}},
    };
    return std::make_unique<FakeRasteriser>(font);
}

class ConversionTest : public ::testing::Test {
  protected:
    ConversionTest() : capture_(SmallFont()) {}

    ConversionResult Run(int from, int to, int height = 5, int width = 4,
                         const ConversionCallbacks& callbacks = {}) {
        if (!laidOut_) {
            LayOutRangeTable(rangeTable_, from, to);
        }
        ConversionSettings settings = settings_;
        settings.from = from;
        settings.to = to;
        settings.height = height;
        settings.width = width;
        return RunConversion(capture_, rangeTable_, glyph_, working_, settings, callbacks);
    }
    // The range table laid out once, then typed over by the test.
    void LayOut(int from, int to) {
        LayOutRangeTable(rangeTable_, from, to);
        laidOut_ = true;
    }
    static std::string LineOf(const ConversionResult& result, int from, int code) {
        return result.lines.at(static_cast<std::size_t>(3 + code - from));
    }

    GlyphCapture capture_;
    CellGrid rangeTable_{1, 2, 0, 1};
    CellGrid glyph_{20, 20};
    CellGrid working_{20, 20};
    ConversionSettings settings_;
    bool laidOut_ = false;
};

TEST_F(ConversionTest, FramesTheCharacterLinesWithLabelAsmHeaderAndEnd) {
    settings_.labelName = "Klein\xe4";
    const ConversionResult result = Run('@', 'B');
    const std::vector<std::string> expected = {
        "Klein\xe4:",          "$asm",     ".db 1,4,4,0", ".db 0,0,0,0 ; @", ".db 14,5,5,14 ; A",
        ".db 31,21,21,10 ; B", "$end asm",
    };
    EXPECT_EQ(result.lines, expected);
    EXPECT_TRUE(result.cutInkCodes.empty());
    EXPECT_FALSE(result.sizeFieldOverflow);
    EXPECT_EQ(result.lastDrawnCode, 'B');
}

TEST_F(ConversionTest, AnEmptyRangeGivesNoCharacterLine) {
    const ConversionResult result = Run(40, 39);
    EXPECT_EQ(result.lines,
              (std::vector<std::string>{"MyFont8x16:", "$asm", ".db 1,4,4,0", "$end asm"}));
    EXPECT_EQ(result.lastDrawnCode, -1);
}

struct TypedOverCase {
    const char* name;
    int code;
    const char* cellText; // nullptr: the cell keeps its character
    std::string line;
};

TEST_F(ConversionTest, ATypedOverCellDrawsTheBlankAndCommentsIt) {
    const TypedOverCase cases[] = {
        {"own character", 'A', nullptr, ".db 14,5,5,14 ; A"},
        {"emptied", 'A', "", ".db 0,0,0,0 ;  "},
        {"another character", 'A', "B", ".db 0,0,0,0 ;  "},
        {"character with more", 'A', "AA", ".db 0,0,0,0 ;  "},
        {"parenthesis has no comment", '(', nullptr, ".db 0,6,9,0 ; "},
        {"emptied parenthesis has no comment either", '(', "", ".db 0,0,0,0 ; "},
        {"underscore has no comment", '_', nullptr, ".db 16,16,16,16 ; "},
    };
    for (const TypedOverCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayOut(32, 95);
        if (c.cellText != nullptr) {
            rangeTable_.setCell(c.code - 32, 1, c.cellText);
        }
        EXPECT_EQ(LineOf(Run(32, 95), 32, c.code), c.line);
    }
}

TEST_F(ConversionTest, LastDrawnCodeIsTheBlankWhenTheLastCellWasTypedOver) {
    LayOut(32, 'B');
    rangeTable_.setCell('B' - 32, 1, "");
    EXPECT_EQ(Run(32, 'B').lastDrawnCode, 32);
}

TEST_F(ConversionTest, HexWritesEveryValueWithDollarAndTwoDigitsButTheHeaderDecimal) {
    settings_.format = ValueFormat::Hex;
    const ConversionResult result = Run('A', 'B', 9, 4);
    EXPECT_EQ(result.lines[2], ".db 2,4,8,0");
    EXPECT_EQ(result.lines[3], ".db $0E,$05,$05,$0E,$00,$00,$00,$00 ; A");
    EXPECT_EQ(result.lines[4], ".db $1F,$15,$15,$0A,$00,$00,$00,$00 ; B");
}

TEST_F(ConversionTest, CallsBackAfterEachCopyWithTheGlyphInTheWorkingGrid) {
    settings_.original = {0, 0, 0, 0};
    settings_.changed = {1, 0, 0, 0}; // one row on top, added only after the callback
    std::vector<std::pair<int, int>> calls;
    std::vector<std::vector<std::string>> seen;
    ConversionCallbacks callbacks;
    callbacks.afterCopy = [&](int code, int drawnCode) {
        calls.emplace_back(code, drawnCode);
        seen.push_back(RowsOf(working_));
    };
    LayOut('@', 'B');
    rangeTable_.setCell('B' - '@', 1, "");
    Run('@', 'B', 6, 4, callbacks);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{'@', '@'}, {'A', 'A'}, {'B', 32}}));
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[1], (std::vector<std::string>{".**.", "*..*", "****", "*..*", "...."}));
    EXPECT_EQ(seen[2], std::vector<std::string>(5, "...."));
}

TEST_F(ConversionTest, ItalicSelectsTheItalicCellWidth) {
    int columns = 0;
    ConversionCallbacks callbacks;
    callbacks.afterCopy = [&](int, int) { columns = working_.colCount(); };
    settings_.italic = true;
    Run('A', 'A', 5, 3, callbacks);
    EXPECT_EQ(columns, 3);
    settings_.italic = false;
    Run('A', 'A', 5, 4, callbacks);
    EXPECT_EQ(columns, 4);
}

// Two rows wanted below a last row that holds ink: each goes below the one
// before, for every character, with no refusal.
TEST_F(ConversionTest, RowsAtTheBottomAreAppendedBelowInkWithoutRefusal) {
    settings_.original = {0, 0, 0, 0};
    settings_.changed = {0, 2, 0, 0};
    int refused = 0;
    int rowEdits = 0;
    ConversionCallbacks callbacks;
    callbacks.editRefused = [&] { ++refused; };
    callbacks.editCarriedOut = [&](bool row) { rowEdits += row ? 1 : 0; };
    const ConversionResult result = Run('A', '_', 7, 4, callbacks);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(rowEdits, 2 * ('_' - 'A' + 1));
    EXPECT_EQ(RowsOf(working_),
              (std::vector<std::string>{"....", "....", "....", "....", "****", "....", "...."}));
    EXPECT_TRUE(result.cutInkCodes.empty());
}

struct FitCase {
    const char* name;
    int height;
    int width;
    std::string header;
    std::string lineA;
    std::vector<int> cutInkCodes;
};

// Edits the edge counts do not record leave the glyphs at another size than the
// header's: every line still has the header's size, ink cut off is reported.
TEST_F(ConversionTest, EveryLineIsPackedAtTheHeadersSize) {
    const FitCase cases[] = {
        {"smaller: ink beyond is cut", 4, 3, ".db 1,3,3,0", ".db 14,5,5 ; A", {'A', 'B', '_'}},
        {"larger: padded with blanks", 9, 5, ".db 2,5,10,0", ".db 14,5,5,14,0,0,0,0,0,0 ; A", {}},
        {"narrower only", 5, 1, ".db 1,1,1,0", ".db 14 ; A", {'(', 'A', 'B', '_'}},
        {"lower only: row 4 of B and _ cut", 4, 4, ".db 1,4,4,0", ".db 14,5,5,14 ; A", {'B', '_'}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ConversionResult result = Run('(', '_', c.height, c.width);
        EXPECT_EQ(result.lines[2], c.header);
        EXPECT_EQ(LineOf(result, '(', 'A'), c.lineA);
        EXPECT_EQ(result.cutInkCodes, c.cutInkCodes);
    }
}

struct OverflowCase {
    int height;
    int width;
    bool overflow;
};

TEST_F(ConversionTest, FlagsASizeFieldThatCannotHoldBandsTimesWidth) {
    const OverflowCase cases[] = {
        {5, 4, false},   {64, 31, false}, {64, 32, true},
        {17, 85, false}, {17, 86, true},  {255, 8, true},
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " x " + std::to_string(c.width));
        const ConversionResult result = Run('A', 'A', c.height, c.width);
        EXPECT_EQ(result.sizeFieldOverflow, c.overflow);
        EXPECT_EQ(result.lines.size(), 5U); // the text is produced all the same
    }
}

} // namespace
} // namespace zw
