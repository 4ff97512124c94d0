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

// A loaded face is taken again for a font only when nothing that changes its glyphs
// differs: the face cache would otherwise draw the old font under the new name.
TEST(FaceKey, EverySettingThatChangesTheGlyphsChangesTheKey) {
    FontSpec base;
    base.family = "DejaVu Sans";
    const struct {
        const char* name;
        void (*change)(FontSpec&);
        bool newFace;
    } cases[] = {
        {"family", [](FontSpec& f) { f.family = "DejaVu Serif"; }, true},
        {"file", [](FontSpec& f) { f.file = "/f/Sans.ttf"; }, true},
        {"face index", [](FontSpec& f) { f.faceIndex = 1; }, true},
        {"bold", [](FontSpec& f) { f.bold = true; }, true},
        {"italic", [](FontSpec& f) { f.italic = true; }, true},
        {"point size", [](FontSpec& f) { f.pointSize = 9; }, true},
        {"pixel size", [](FontSpec& f) { f.pixelSize = 16; }, true},
        {"hinting", [](FontSpec& f) { f.hinting = FontSpec::Hinting::None; }, true},
        {"code page", [](FontSpec& f) { f.charset = CodePageId::Dos437; }, true},
        {"underline", [](FontSpec& f) { f.underline = true; }, false},
        {"strike-out", [](FontSpec& f) { f.strikeOut = true; }, false},
        {"colour",
         [](FontSpec& f) {
             f.colour = {200, 0, 0};
         },
         false},
        {"cell", [](FontSpec& f) { f.cell = FontSpec::Cell::Ink; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontSpec changed = base;
        c.change(changed);
        EXPECT_EQ(FaceKeyOf(changed) != FaceKeyOf(base), c.newFace);
    }
    // With a file fontconfig is not asked: the family names nothing then.
    FontSpec file = base;
    file.file = "/f/Sans.ttf";
    FontSpec otherFamily = file;
    otherFamily.family = "Anything";
    EXPECT_EQ(FaceKeyOf(file), FaceKeyOf(otherFamily));
}

} // namespace
} // namespace zw
