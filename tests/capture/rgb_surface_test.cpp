/*
 * Checks the pixel surface that glyphs are drawn on: painting with clipping, reading outside the
 * edges, growing, and filling. Small cases compare the surface with pictures written as strings.
 * The last test runs thousands of random operations on the surface and on a plain vector of
 * pixels, and compares the two after each step.
 */
#include "capture/rgb_surface.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zw {
namespace {

// A surface drawn as strings: '.' the background, '#' the ink colour.
std::vector<std::string> Picture(const RgbSurface& surface, Rgb ink) {
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.width(); ++x) {
            const Rgb p = surface.pixel(x, y);
            // Ink is tested first, and '?' marks a third colour, so a wrongly coloured pixel
            // cannot pass for ink or background.
            row += p == ink ? '#' : (p == kSurfaceBackground ? '.' : '?');
        }
        rows.push_back(row);
    }
    return rows;
}

constexpr Rgb kInk{0, 0, 0};

TEST(RgbSurface, MonoBitmapIsPaintedBitByBitAndClippedAtEveryEdge) {
    // Rows of 10 bits over two bytes, most significant bit first.
    const std::uint8_t bits[] = {
        0b10000000, 0b01000000, // #........#
        0b01100000, 0b00000000, // .##.......
    };
    const struct {
        int x;
        int y;
        std::vector<std::string> picture;
    } cases[] = {
        {0, 0, {"#.....", ".##...", "......"}},  {-1, 1, {"......", "......", "##...."}},
        {-4, 0, {".....#", "......", "......"}}, {-4, -1, {"......", "......", "......"}},
        {2, 2, {"......", "......", "..#..."}},  {7, 0, {"......", "......", "......"}},
    };
    for (const auto& c : cases) {
        RgbSurface surface(6, 3, kSurfaceBackground);
        // Each row takes 2 bytes although only 10 bits are used. At x = -4 bit 9 of the first row
        // lands in column 5, while bits 1 and 2 of the second fall at -3 and -2 and are clipped.
        // At x = 7 even bit 0 lies beyond the 6 columns.
        surface.paintMonoBitmap(c.x, c.y, 10, 2, bits, 2, kInk);
        EXPECT_EQ(Picture(surface, kInk), c.picture) << "at " << c.x << "," << c.y;
    }
}

// White counts as ink for IsInk, so a scan running past the surface would find ink there instead
// of blank cells.
TEST(RgbSurface, OutsideReadsAsThePlatformsInvalidColour) {
    const RgbSurface surface(4, 3, kSurfaceBackground);
    // One point just beyond each edge: left, top, right and bottom. The last valid pixel is (3,
    // 2).
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}}) {
        EXPECT_EQ(surface.pixel(x, y), (Rgb{255, 255, 255})) << x << "," << y;
    }
    EXPECT_EQ(surface.pixel(3, 2), kSurfaceBackground);
}

TEST(RgbSurface, GrowingKeepsThePictureAndGivesNewPixelsTheFillColour) {
    RgbSurface surface(3, 2, kSurfaceBackground);
    // The inked pixel sits in the bottom right corner, next to both strips that growing adds, so a
    // wrong row length or offset would move it.
    surface.fillRect(2, 1, 1, 1, kInk);
    surface.ensureSize(5, 3);
    EXPECT_EQ(Picture(surface, kInk), (std::vector<std::string>{".....", "..#..", "....."}));
    surface.ensureSize(1, 1); // never shrinks
    EXPECT_EQ(surface.width(), 5);
    EXPECT_EQ(surface.height(), 3);
    surface.fill(kSurfaceBackground); // the fill still reaches the grown part
    EXPECT_EQ(Picture(surface, kInk), (std::vector<std::string>{".....", ".....", "....."}));
}

// The fill clears only what was drawn since the last fill; random drawing against a
// plain picture that is always filled whole shows whether anything is missed.
TEST(RgbSurface, FillAfterAnyDrawingEqualsAFillOfEveryPixel) {
    // The fixed seed repeats the same operations on each run with the same standard library, so a
    // reported step can be reached again.
    std::mt19937 random(7);
    const Rgb colours[] = {kSurfaceBackground, kInk, {240, 0, 0}, {12, 34, 56}};
    // Gives 0 to n - 1; the distribution includes both of its bounds.
    auto any = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const std::uint8_t bits[] = {0xA5, 0x5A, 0xFF, 0x81};

    RgbSurface surface(9, 7, kSurfaceBackground);
    // Row by row, pixel (x, y) at y * width + x. It is updated without any shortcut, so it shows
    // what the surface should hold.
    std::vector<Rgb> reference(9 * 7, kSurfaceBackground);
    int width = 9;
    int height = 7;
    Rgb fillColour = kSurfaceBackground;
    for (int step = 0; step < 3000; ++step) {
        const Rgb colour = colours[any(4)];
        // Runs from -3 to width + 2, so shapes start outside on either side as well as inside, and
        // the clipping is exercised along with the drawing.
        const int x = any(width + 6) - 3;
        const int y = any(height + 6) - 3;
        switch (any(4)) {
        case 0: {
            surface.fill(colour);
            reference.assign(reference.size(), colour);
            // Remembered for growing: new pixels take the colour of the last fill, or the
            // constructor's colour before the first one.
            fillColour = colour;
            break;
        }
        case 1: {
            // Sizes run from 0 to 4, so empty rectangles occur too; the loops below then change
            // nothing.
            const int w = any(5);
            const int h = any(5);
            surface.fillRect(x, y, w, h, colour);
            for (int py = std::max(y, 0); py < std::min(y + h, height); ++py) {
                for (int px = std::max(x, 0); px < std::min(x + w, width); ++px) {
                    reference[static_cast<std::size_t>(py * width + px)] = colour;
                }
            }
            break;
        }
        case 2: {
            surface.paintMonoBitmap(x, y, 8, 4, bits, 1, colour);
            for (int row = 0; row < 4; ++row) {
                for (int bit = 0; bit < 8; ++bit) {
                    const int px = x + bit;
                    const int py = y + row;
                    // The highest bit is the leftmost pixel, and a bit of 0 leaves the pixel as it
                    // was instead of painting a background.
                    if ((bits[row] & (0x80 >> bit)) && px >= 0 && py >= 0 && px < width &&
                        py < height) {
                        reference[static_cast<std::size_t>(py * width + px)] = colour;
                    }
                }
            }
            break;
        }
        default: {
            // Growing is kept rare, one in ten of these steps, and stops once the width reaches
            // 20, so that most drawing happens between size changes. Each side grows by 0 to 2,
            // which includes growing in one direction or not at all.
            if (width < 20 && any(10) == 0) {
                const int newWidth = width + any(3);
                const int newHeight = height + any(3);
                surface.ensureSize(newWidth, newHeight);
                std::vector<Rgb> grown(static_cast<std::size_t>(newWidth * newHeight), fillColour);
                for (int py = 0; py < height; ++py) {
                    for (int px = 0; px < width; ++px) {
                        // The two vectors have different row lengths, so the target index uses
                        // newWidth and the source index the old width.
                        grown[static_cast<std::size_t>(py * newWidth + px)] =
                            reference[static_cast<std::size_t>(py * width + px)];
                    }
                }
                reference = std::move(grown);
                // Taken over only after the copy, whose loops still need the old size.
                width = newWidth;
                height = newHeight;
            }
            break;
        }
        }
        ASSERT_EQ(surface.width(), width);
        for (int py = 0; py < height; ++py) {
            for (int px = 0; px < width; ++px) {
                // ASSERT ends the test at the first difference; after that the two pictures would
                // stay apart and each later step would report it again.
                ASSERT_EQ(surface.pixel(px, py),
                          reference[static_cast<std::size_t>(py * width + px)])
                    << "step " << step << " at " << px << "," << py;
            }
        }
    }
}

} // namespace
} // namespace zw
