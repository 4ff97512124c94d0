#pragma once
// The real capture chain on a DejaVu file of fonts-dejavu-core, the ink of a
// captured grid as row and column indices, and the check that a font is refused.

#include "capture/freetype_rasteriser.h"
#include "capture/glyph_capture.h"
#include "model/ink_grid.h"
#include "support/dejavu.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace zw::testing {

inline FontSpec DejaVu(const std::string& name, int pointSize) {
    FontSpec font;
    font.family.clear();
    font.file = DejaVuFile(name);
    font.pointSize = pointSize;
    return font;
}

struct FreeTypeCapture {
    FreeTypeRasteriser* rasteriser = nullptr;
    std::unique_ptr<GlyphCapture> capture;

    explicit FreeTypeCapture(const FontSpec& font) {
        auto owned = std::make_unique<FreeTypeRasteriser>();
        rasteriser = owned.get();
        capture = std::make_unique<GlyphCapture>(std::move(owned));
        capture->setFont(font);
    }

    CellGrid grab(unsigned char code, bool italic = false) {
        CellGrid glyph(20, 20);
        capture->captureChain(code, italic, glyph);
        return glyph;
    }
};

inline std::set<int> InkRows(const CellGrid& grid) {
    const InkGrid ink = InkOf(grid);
    std::set<int> rows;
    for (int r = 0; r < ink.height(); ++r) {
        if (ink.rowHasInk(r)) {
            rows.insert(r);
        }
    }
    return rows;
}

inline std::set<int> InkCols(const CellGrid& grid) {
    const InkGrid ink = InkOf(grid);
    std::set<int> cols;
    for (int c = 0; c < ink.width(); ++c) {
        if (ink.colHasInk(c)) {
            cols.insert(c);
        }
    }
    return cols;
}

inline int InkCount(const CellGrid& grid) {
    int count = 0;
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            count += grid.isInk(c, r) ? 1 : 0;
        }
    }
    return count;
}

// The chain refuses the font with a message that contains `why`.
inline void ExpectRefused(const FontSpec& font, const std::string& why) {
    try {
        FreeTypeCapture f(font);
        ADD_FAILURE() << "drawn all the same";
    } catch (const CaptureError& error) {
        EXPECT_NE(std::string(error.what()).find(why), std::string::npos) << error.what();
    }
}

} // namespace zw::testing
