// The preview PNG, decoded again with libpng and compared pixel by pixel with text
// laid out in a tiny font drawn by hand.

#include "font/preview_png.h"

#include "support/grid_text.h"

#include <gtest/gtest.h>
#include <png.h>

#include <stdexcept>

namespace zw {
namespace {

using testing::InkFromRows;

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<png_byte> grey; // row by row
};

// libpng's simplified reader works in two steps: the first call reads the header and fills in the
// size, the second writes the pixels. The version has to be set before the first call, the output
// format between the two.
Decoded DecodePng(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw std::runtime_error(std::string("not a PNG: ") + image.message);
    }
    // libpng converts to this format whatever the file stores, so the decoded pixels cannot show
    // that the PNG is 8-bit grey. The test reads the header bytes for that.
    image.format = PNG_FORMAT_GRAY;
    Decoded decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    // The size depends on the format, so this comes after setting it. The row stride of 0 passed
    // below means rows without padding, which is why a pixel is found at y * width + x.
    decoded.grey.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.grey.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("cannot decode: ") + image.message);
    }
    return decoded;
}

// "A" then "B" of a 4-column, one-band font, with two blank columns between (TT):
// the picture at scale 1, '*' black.
BascomFont TinyTTFont() {
    BascomFont font;
    font.bands = 1;
    font.width = 4;
    font.spacing = 2;
    // Glyphs are indexed by code minus 32, so 35 entries reach from the space to 'B'; all but the
    // two set below stay blank.
    font.glyphs.assign('B' - 32 + 1, InkGrid(4, 8));
    font.glyphs['A' - 32] =
        InkFromRows({".**.", "*..*", "****", "*..*", "*..*", "....", "....", "...."});
    font.glyphs['B' - 32] =
        InkFromRows({"***.", "*..*", "***.", "*..*", "***.", "....", "....", "...."});
    return font;
}

// Ten columns are 4 for "A", 2 of spacing and 4 for "B"; sixteen rows are two lines of one 8-row
// band. The shorter second line is filled up with white.
const std::vector<std::string> kPicture = {
    // "AB" on the first line, "B" on the second.
    ".**...***.", "*..*..*..*", "****..***.", "*..*..*..*", "*..*..***.", "..........",
    "..........", "..........", "***.......", "*..*......", "***.......", "*..*......",
    "***.......", "..........", "..........", "..........",
};

TEST(EncodePreviewPng, IsAnEightBitGreyPictureOfTheTextBlackOnWhite) {
    const LaidOutText text = LayOutText(TinyTTFont(), {"AB", "B"});
    ASSERT_EQ(text.width, 10);
    ASSERT_EQ(text.height, 16);
    for (const int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        const std::string png = EncodePreviewPng(text, scale);
        // IHDR: bit depth 8, colour type 0 (grey), no interlace.
        ASSERT_GT(png.size(), 29U);
        // The signature takes 8 bytes and the chunk length 4, so the chunk's type is at 12 and its
        // data at 16. Width and height fill 16 to 23, which puts the bit depth at 24.
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(png[24], 8);
        EXPECT_EQ(png[25], 0);
        EXPECT_EQ(png[28], 0);
        const Decoded decoded = DecodePng(png);
        // A wrong size has to stop the test here, because the loops below index kPicture by the
        // decoded size.
        ASSERT_EQ(decoded.width, 10 * scale);
        ASSERT_EQ(decoded.height, 16 * scale);
        int wrong = 0;
        for (int y = 0; y < decoded.height; ++y) {
            for (int x = 0; x < decoded.width; ++x) {
                // Each cell becomes a square of scale x scale pixels: at scale 3, pixel 4,5
                // belongs to column 1, row 1.
                const char cell = kPicture[static_cast<std::size_t>(y / scale)]
                                          [static_cast<std::size_t>(x / scale)];
                const png_byte expected = cell == '*' ? 0 : 255;
                const png_byte grey = decoded.grey[static_cast<std::size_t>(y * decoded.width + x)];
                // Every wrong pixel is counted, but only the first five are printed, so a wholly
                // wrong picture does not flood the log.
                if (grey != expected && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int{grey};
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(EncodePreviewPng, RefusesAPictureWithoutWidthOrHeightAndAScaleOutOfRange) {
    const BascomFont font = TinyTTFont();
    // No lines give a picture without height, two empty lines one without width. Both have to be
    // refused with the message for the user, not with the out_of_range that a bad scale gets.
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{}, std::vector<std::string>{"", ""}}) {
        try {
            EncodePreviewPng(LayOutText(font, lines), 1);
            ADD_FAILURE() << lines.size() << " lines: encoded";
        } catch (const std::out_of_range&) {
            ADD_FAILURE() << "not the user's error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("also leer"), std::string::npos) << e.what();
        }
    }
    const LaidOutText text = LayOutText(font, {"A"});
    // The scale runs from 1 to 16, both included; 0 and 17 are the nearest values outside.
    EXPECT_THROW(EncodePreviewPng(text, 0), std::out_of_range);
    EXPECT_THROW(EncodePreviewPng(text, 17), std::out_of_range);
    EXPECT_NO_THROW(EncodePreviewPng(text, 16));
}

} // namespace
} // namespace zw
