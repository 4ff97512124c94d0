#pragma once
// What the preview offers on every front: the displays BASCOM programs drive most, the
// looks of their panels and the size of a display of one's own. The window's Vorschau
// page and the web page fill their choices from these tables.

#include "capture/font_spec.h"
#include "font/number_ranges.h"

#include <array>

namespace zw {

struct PreviewDisplay {
    int width;
    int height;
};

// KS0108, SED1520, SSD1306, EA DOG, T6963C sized panels and a QVGA one.
inline constexpr std::array<PreviewDisplay, 7> kPreviewDisplays{{
    {128, 64},
    {122, 32},
    {128, 32},
    {128, 128},
    {240, 64},
    {240, 128},
    {320, 240},
}};

// Ink and background of a panel.
struct PreviewLook {
    const char* name; // German, UTF-8
    Rgb ink;
    Rgb background;
};

inline constexpr std::array<PreviewLook, 4> kPreviewLooks{{
    {"LCD", {34, 44, 20}, {166, 190, 70}},
    {"LCD negativ", {235, 240, 255}, {30, 60, 190}},
    {"OLED", {235, 245, 255}, {0, 0, 0}},
    {"Papier", {0, 0, 0}, {255, 255, 255}},
}};

// Either side of a display of one's own, in pixels.
inline constexpr NumberRange kPreviewDisplaySides{1, 1024};

// The largest whole zoom of the preview.
inline constexpr int kMaxPreviewZoom = 8;

} // namespace zw
