// A bitmap font's glyphs come out of the conversion as the font's own bitmaps, pixel
// for pixel, in every format FreeType reads bitmap fonts in and at each strike.

#include "font/conversion_job.h"

#include "capture/freetype_rasteriser.h"
#include "support/bitmap_font_files.h"
#include "support/font_text_decoder.h"
#include "support/grid_text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace zw {
namespace {

class BitmapFontConversion : public ::testing::Test {
  protected:
    testing::ScratchFolder scratch_{"zw-bitmap-text"};
};

// The rows a line has to describe: the glyph's bitmap at the top left of the cell,
// blank to the width of the header and below it to the last band's end.
std::vector<std::string> Expected(const testing::BdfGlyph& glyph, int width, int rows) {
    std::vector<std::string> expected;
    for (std::string row : glyph.rows) {
        std::replace(row.begin(), row.end(), '#', '*');
        row.resize(static_cast<std::size_t>(width), '.');
        expected.push_back(row);
    }
    expected.resize(static_cast<std::size_t>(rows),
                    std::string(static_cast<std::size_t>(width), '.'));
    return expected;
}

TEST_F(BitmapFontConversion, EveryFormatGivesTheFontsOwnBitmapsAtEachStrike) {
    const std::vector<testing::BdfFont> strikes = {testing::FullCellBdfFont(),
                                                   testing::Doubled(testing::FullCellBdfFont())};
    struct Size {
        int pointSize;
        int pixelSize;
    };
    // The small strike asked for in pixels, the large one in points (18 pt is 24 px).
    const Size sizes[] = {{8, 12}, {18, 0}};
    std::vector<std::vector<std::string>> firstFormatsTexts;
    for (const auto& [format, extension] : testing::kBitmapFormats) {
        SCOPED_TRACE(extension);
        std::string stem = std::string("font") + extension;
        std::replace(stem.begin(), stem.end(), '.', '-');
        const std::vector<std::string> files =
            testing::WriteBitmapFont((scratch_.path() / stem).string(), strikes, format);
        for (std::size_t s = 0; s < strikes.size(); ++s) {
            SCOPED_TRACE(strikes[s].pixelSize);
            FontSpec font;
            font.file = files.size() == 1 ? files.front() : files[s];
            font.pointSize = sizes[s].pointSize;
            font.pixelSize = sizes[s].pixelSize;
            ConversionJob job(std::make_unique<FreeTypeRasteriser>());
            job.setFont(font);
            RunSettings settings;
            settings.to = 127;
            settings.labelName = "Bitmap";
            job.setSettings(settings);
            job.start();
            const FontText text = job.convert();
            const testing::DecodedFont decoded = testing::DecodeFontText(text.lines);
            const int cellRows = strikes[s].ascent + strikes[s].descent;
            ASSERT_EQ(job.glyphCell().height, cellRows) << "the font's ascent and descent";
            for (const testing::BdfGlyph& glyph : strikes[s].glyphs) {
                SCOPED_TRACE(static_cast<char>(glyph.code));
                const auto& line = decoded.glyphs.at(glyph.code - 32);
                EXPECT_EQ(testing::RowsOf(line.bits),
                          Expected(glyph, decoded.width, decoded.bands * 8));
            }
            if (firstFormatsTexts.size() <= s) {
                firstFormatsTexts.push_back(text.lines);
            } else {
                EXPECT_EQ(text.lines, firstFormatsTexts[s]) << "the same text as from BDF";
            }
        }
    }
}

} // namespace
} // namespace zw
