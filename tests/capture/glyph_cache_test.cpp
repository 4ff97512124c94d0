/*
 * Checks that a glyph cache hands back the same ink as a direct capture, keeps it until cleared,
 * and keeps nothing from a capture that throws. Each test puts text-drawn glyphs in a shared fake
 * font, wraps a fake rasteriser in a GlyphCapture, sets a font, and only then asks a GlyphCache
 * built on that capture for glyphs. The font stays reachable from the test, so its glyphs can be
 * changed behind the cache.
 */
#include "capture/glyph_cache.h"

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
using testing::RowsOf;

// A glyph of `width` x `height` pixels whose ink follows no byte pattern: the kept form
// packs rows by eight cells, so every cell of a whole byte and of the tail is checked.
std::vector<std::string> Scattered(int width, int height, int seed) {
    std::vector<std::string> rows;
    for (int r = 0; r < height; ++r) {
        std::string row;
        for (int c = 0; c < width; ++c) {
            // For seed 0, row 0 at width 8 is "#....#.#": columns 0 and 5 come from the modulo 5
            // term, column 7 from the modulo 8 term.
            row += ((r * 7 + c * 3 + seed) % 5 == 0 || (c + seed) % 8 == 7) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(GlyphCache, GivesBackEveryCellOfAGlyphCapturedBeforeAtAnyCellWidth) {
    // Widths sit on and either side of whole bytes; 255 is 31 full bytes and a tail of 7 cells.
    for (const int width : {1, 7, 8, 9, 15, 16, 17, 22, 33, 64, 255}) {
        auto font = std::make_shared<FakeFont>();
        // The seeds keep the two glyphs apart even at width 1, where A has ink in rows 0, 5 and 10
        // and B in rows 1 and 6.
        font->glyphs = {{'A', Scattered(width, 11, 0)}, {'B', Scattered(width, 11, 3)}};
        GlyphCapture capture(std::make_unique<FakeRasteriser>(font));
        capture.setFont(FontSpec{});
        const GlyphCell cell{12, width};

        // The reference ink is taken straight from the capture, without passing through the cache.
        InkBits taken;
        capture.captureInk('A', cell, taken);
        InkGrid fresh;
        taken.unpack(fresh);
        GlyphCache cache(capture);
        const InkGrid first = cache.glyph('A', cell);
        // Asking for B in between means the second A has to be found among several kept glyphs.
        cache.glyph('B', cell);
        const InkGrid again = cache.glyph('A', cell);

        EXPECT_EQ(RowsOf(first), RowsOf(fresh)) << "width " << width;
        EXPECT_EQ(again, first) << "width " << width << ": kept and unpacked";
        EXPECT_NE(cache.glyph('B', cell), again) << "width " << width;
    }
}

// Unpacked into a grid of the caller's, a glyph is exactly itself, whatever the grid
// held before and whatever its size.
TEST(GlyphCache, GivesAGlyphIntoAGridOfAnySize) {
    auto font = std::make_shared<FakeFont>();
    font->glyphs = {{'A', Scattered(13, 11, 2)}};
    GlyphCapture capture(std::make_unique<FakeRasteriser>(font));
    capture.setFont(FontSpec{});
    const GlyphCell cell{12, 13};
    InkBits taken;
    capture.captureInk('A', cell, taken);
    InkGrid fresh;
    taken.unpack(fresh);
    GlyphCache cache(capture);
    // Same size as the cell and inked everywhere, so any cell the unpacking fails to blank shows
    // up.
    InkGrid full(13, 12);
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 13; ++c) {
            full.set(c, r);
        }
    }
    for (InkGrid into : {InkGrid(), full, InkGrid(40, 3)}) {
        cache.glyphInto('A', cell, into);
        EXPECT_EQ(into, fresh);
    }
    EXPECT_EQ(cache.glyph('A', cell), fresh);
}

// A rasteriser that fails once, after writing ink, as a damaged glyph could.
class FailingOnce : public FakeRasteriser {
  public:
    using FakeRasteriser::FakeRasteriser;
    InkTaken inkOf(unsigned char /*code*/, int width, int height, InkBits& ink) override {
        if (failed_) {
            return InkTaken::NotTaken;
        }
        // Set before the throw, or the retry would throw as well.
        failed_ = true;
        ink = InkBits(width, height);
        ink.setSpan(0, 0, width);
        throw CaptureError("kaputt");
    }

  private:
    bool failed_ = false;
};

TEST(GlyphCache, AFailedCaptureKeepsNothing) {
    auto font = std::make_shared<FakeFont>();
    font->glyphs = {{'A', {".#", "#."}}};
    GlyphCapture capture(std::make_unique<FailingOnce>(font));
    capture.setFont(FontSpec{});
    GlyphCache cache(capture);
    const GlyphCell cell{2, 3};
    EXPECT_THROW(cache.bits('A', cell), CaptureError);
    // The glyph is two cells wide in a cell of three, so each row ends in a blank.
    EXPECT_EQ(RowsOf(cache.glyph('A', cell)), (std::vector<std::string>{".*.", "*.."}))
        << "captured again, not the ink written before the failure";
}

TEST(GlyphCache, CapturesAgainAfterClear) {
    auto font = std::make_shared<FakeFont>();
    font->glyphs = {{'A', {"#.", ".#"}}};
    GlyphCapture capture(std::make_unique<FakeRasteriser>(font));
    capture.setFont(FontSpec{});
    GlyphCache cache(capture);
    const GlyphCell cell{3, 3};
    const InkGrid before = cache.glyph('A', cell);

    // The rasteriser shares this font, so a new capture would draw the solid square.
    font->glyphs = {{'A', {"##", "##"}}};
    EXPECT_EQ(cache.glyph('A', cell), before) << "kept, not drawn again";
    cache.clear();
    EXPECT_EQ(RowsOf(cache.glyph('A', cell)), (std::vector<std::string>{"**.", "**.", "..."}));
}

} // namespace
} // namespace zw
