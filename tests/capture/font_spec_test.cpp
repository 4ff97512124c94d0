#include "capture/font_spec.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(PixelEmHeight, RoundsPointsAtNinetySixDotsPerInch) {
    const struct {
        int points;
        int pixels;
    } cases[] = {{8, 11}, {1, 1}, {2, 3}, {5, 7}, {9, 12}, {10, 13}, {12, 16}, {24, 32}, {72, 96}};
    for (const auto& c : cases) {
        EXPECT_EQ(PixelEmHeight(c.points), c.pixels) << c.points << " pt";
    }
}

} // namespace
} // namespace zw
