/*
 * Checks how GlyphCapture sizes a glyph's cell and reads ink back from the drawing surface, with a
 * fake rasteriser standing behind it. Two table tests pin the plain rules first: the cell width
 * from the widths of "W" and "%", and which pixel counts as ink. The others build a Fixture, give
 * its fake font measures and glyphs or set pixels directly, then run the capture and compare cells
 * or rows of text, where "*" is ink. GlyphCell and scan take the height before the width, but
 * CellGrid's constructor takes the width first.
 */
#include "capture/glyph_capture.h"

#include "support/fake_rasteriser.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zw {
namespace {

using testing::FakeFont;
using testing::FakeRasteriser;
using testing::GridFromRows;
using testing::RowsOf;

// Half of W is rounded down: 15 gives 15 + 7 = 22, and 1 gives 1 + 0 = 1.
TEST(FitWidth, UprightTakesPercentWhenWider_ElseWPlusFive_ItalicAddsHalfOfW) {
    const struct {
        bool italic;
        int widthOfW;
        int widthOfPercent;
        int width;
    } cases[] = {
        {false, 11, 11, 16}, // a tie takes W + 5
        {false, 12, 13, 13}, // "%" wider: exactly its width, no margin
        {false, 14, 9, 19},  {true, 15, 0, 22},  {true, 16, 0, 24},
        {true, 1, 0, 1},     {true, 15, 40, 22}, // the italic rule never looks at "%"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitWidth(c.italic, c.widthOfW, c.widthOfPercent), c.width)
            << (c.italic ? "italic" : "upright") << " W=" << c.widthOfW
            << " %=" << c.widthOfPercent;
    }
}

// One component of 240 is enough to make a pixel blank, so {240, 0, 0} is no ink although it is
// far from the background grey. White is ink, because 255 differs from 240 in all three
// components.
TEST(IsInk, EveryComponentMustDifferFrom240) {
    const struct {
        Rgb pixel;
        bool ink;
    } cases[] = {
        {{240, 240, 240}, false}, {{240, 0, 0}, false},    {{0, 240, 255}, false},
        {{0, 0, 240}, false},     {{239, 239, 239}, true}, {{255, 255, 255}, true},
        {{0, 0, 0}, true},        {{241, 10, 239}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsInk(c.pixel), c.ink)
            << int(c.pixel.r) << "," << int(c.pixel.g) << "," << int(c.pixel.b);
    }
}

// The font is shared with the rasteriser, so a test can change it after construction and the
// capture sees the change. The capture owns the rasteriser; `fake` only points into it and is
// valid as long as `capture` keeps it.
struct Fixture {
    std::shared_ptr<FakeFont> font = std::make_shared<FakeFont>();
    FakeRasteriser* fake = nullptr;
    std::unique_ptr<GlyphCapture> capture;

    Fixture() {
        auto owned = std::make_unique<FakeRasteriser>(font);
        // Taken before the move, which leaves `owned` null.
        fake = owned.get();
        capture = std::make_unique<GlyphCapture>(std::move(owned));
    }
    void measures(int widthOfW, int widthOfPercent, int cellHeight) {
        font->widthOfW = widthOfW;
        font->widthOfPercent = widthOfPercent;
        font->cellHeight = cellHeight;
    }
};

TEST(GlyphCaptureFit, SizesTheGridByTheFontsMeasuresAndEmptiesIt) {
    const struct {
        bool italic;
        int widthOfW;
        int widthOfPercent;
        int height;
        GlyphCell cell;
    } cases[] = {
        {false, 11, 11, 13, {13, 16}},
        {false, 12, 13, 15, {15, 13}},
        {true, 15, 30, 18, {18, 22}},
        {false, 250, 3, 255, {255, 255}}, // the largest cell still passes
    };
    for (const auto& c : cases) {
        Fixture f;
        f.measures(c.widthOfW, c.widthOfPercent, c.height);
        // Starts with marks and a size of its own, so a fit that only resized the grid, or kept
        // old cells, would show in the row comparison below.
        CellGrid glyph = GridFromRows({"*x*", "...", "**."});

        const GlyphCell cell = f.capture->fit(c.italic, glyph);

        EXPECT_EQ(cell, c.cell);
        EXPECT_EQ(glyph.rowCount(), c.cell.height);
        EXPECT_EQ(glyph.colCount(), c.cell.width);
        EXPECT_EQ(RowsOf(glyph), RowsOf(CellGrid(c.cell.width, c.cell.height)));
        // The scan reads every cell of the fit, so the surface must cover it.
        EXPECT_GE(f.fake->surfaceWidth(), c.cell.width);
        EXPECT_GE(f.fake->surfaceHeight(), c.cell.height);
    }
}

TEST(GlyphCaptureFit, RefusesACellOver255AndLeavesTheGridAlone) {
    const struct {
        int widthOfW;
        int height;
        const char* sizeText;
    } cases[] = {
        {295, 280, "(280 × 300 Pixel, Höhe × Breite)"},
        {251, 20, "(20 × 256 Pixel, Höhe × Breite)"},
        {10, 256, "(256 × 15 Pixel, Höhe × Breite)"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // "%" is 1 wide and so not wider than W, which selects the W + 5 rule: 295 gives 300, 251
        // gives 256, and 10 gives 15, where the height of 256 alone is too much.
        f.measures(c.widthOfW, 1, c.height);
        CellGrid glyph = GridFromRows({"*x", ".*"});
        // A copy from before the call, because the refusal must come before the grid is resized or
        // emptied.
        const CellGrid before = glyph;

        try {
            f.capture->fit(false, glyph);
            ADD_FAILURE() << "no error for " << c.sizeText;
        } catch (const CaptureError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.sizeText), std::string::npos) << message;
            EXPECT_NE(message.find("größer als 255"), std::string::npos) << message;
        }
        EXPECT_EQ(glyph, before);
    }
}

// A rasteriser that can only draw is read back from the surface: the cell grows to the
// right and down for ink beyond the font's cell, and codes without ink change nothing.
TEST(GlyphCaptureInkCell, GrowsTheFontsCellToHoldTheInkOfEveryCode) {
    const struct {
        const char* name;
        bool italic;
        std::vector<unsigned char> codes;
        GlyphCell cell;
    } cases[] = {
        {"ink inside the cell", false, {'A'}, {5, 4}},
        {"no codes", false, {}, {5, 4}},
        {"a code without ink", false, {' '}, {5, 4}},
        {"a wide glyph", false, {'A', 'W'}, {5, 7}},
        {"a wide and a deep glyph", false, {'W', 'g', 'A'}, {7, 7}},
        {"the italic cell is narrower", true, {'A'}, {5, 4}},
        {"the italic cell is narrower, no ink beyond", true, {'i'}, {5, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.measures(2, 4, 5); // 4 columns upright, 3 italic
        // "A" is 4 columns wide, so it widens the italic cell from 3 back to 4, while the ink of
        // "i" ends in the second column and leaves it at 3. "W" needs 7 columns and "g" 7 rows;
        // together they give {7, 7}, each side from a different glyph.
        f.font->glyphs = {{'A', {".##.", "#..#", "####", "#..#", "#..#"}},
                          {'i', {".#", "..", ".#", ".#", ".#"}},
                          {'W', {"#.....#", "#..#..#", ".##.##."}},
                          {'g', {".##", "#.#", ".##", "..#", "..#", "..#", "##."}}};
        f.capture->setFont(FontSpec{});
        EXPECT_EQ(f.capture->measureInkCell(c.italic, c.codes), c.cell);
    }
}

// Ink left of or above the font's cell moves every glyph right and down by the cell's
// shift; the single-character chain after it fits the font's cell at the corner again.
TEST(GlyphCaptureInkCell, AShiftedCellDrawsEveryGlyphThatFarRightAndDown) {
    Fixture f;
    f.measures(2, 4, 5);
    f.font->glyphs = {{'A', {".#.", "#.#", "###"}}};
    f.capture->setFont(FontSpec{});
    InkBits taken;
    // 6 rows, 5 columns, shifted 2 right and 1 down: the tip of "A", at row 0 and column 1 of the
    // glyph, lands at row 1 and column 3.
    f.capture->captureInk('A', GlyphCell{6, 5, 2, 1}, taken);
    InkGrid ink;
    taken.unpack(ink);
    EXPECT_EQ(RowsOf(ink),
              (std::vector<std::string>{".....", "...*.", "..*.*", "..***", ".....", "....."}));
    f.capture->show('A');
    InkGrid shown;
    f.capture->scan(6, 5, shown);
    EXPECT_EQ(shown, ink) << "the surface shows the glyph where the cell has it";

    CellGrid glyph(1, 1);
    const GlyphCell cell = f.capture->fit(false, glyph);
    EXPECT_EQ(cell, (GlyphCell{5, 4}));
    // No show('A') comes after fit, so the surface must already hold the glyph at the corner,
    // without the shift of the earlier cell.
    f.capture->scan(cell.height, cell.width, glyph);
    EXPECT_EQ(RowsOf(glyph), (std::vector<std::string>{".*..", "*.*.", "***.", "....", "...."}));
}

TEST(GlyphCaptureScan, WritesInkCellsOnlyAndLeavesEveryOtherCellAsItWas) {
    Fixture f;
    f.fake->setPixel(0, 0, {0, 0, 0});
    f.fake->setPixel(2, 1, {239, 239, 239});
    f.fake->setPixel(1, 1, {240, 0, 0}); // a component of 240: blank
    f.fake->setPixel(3, 0, {0, 0, 0});   // outside the scanned width
    f.fake->setPixel(0, 2, {0, 0, 0});   // outside the scanned height
    CellGrid glyph = GridFromRows({"...", ".xy"});
    // Larger than the scan and full of ink: an InkGrid is resized to 2 rows of 3 and rewritten,
    // whereas the CellGrid keeps its "x" where the pixel is blank and loses its "y" to ink.
    InkGrid ink = testing::InkFromRows({"****", "****", "****"});

    f.capture->scan(2, 3, glyph);
    f.capture->scan(2, 3, ink);

    EXPECT_EQ(RowsOf(glyph), (std::vector<std::string>{"*..", ".x*"}));
    EXPECT_EQ(RowsOf(ink), (std::vector<std::string>{"*..", "..*"})) << "exactly the ink";
}

TEST(GlyphCaptureScan, ANegativeOrZeroSizeScansNothing) {
    Fixture f;
    // Ink at the corner, so that a scan of even one cell would leave a mark.
    f.fake->setPixel(0, 0, {0, 0, 0});
    // The first pair names its type because the element type of the list is deduced from it; the
    // bare braces after it could not supply one.
    for (const auto& [height, width] : {std::pair{-1, 3}, {3, -1}, {0, 3}}) {
        CellGrid glyph(3, 3);
        f.capture->scan(height, width, glyph);
        EXPECT_EQ(glyph, CellGrid(3, 3)) << height << " x " << width;
    }
}

} // namespace
} // namespace zw
