#pragma once
// The preview picture as the command line writes it: an 8-bit grey PNG of laid-out
// text, ink black (0) on white (255), no border, each display pixel a block of
// scale x scale image pixels.

#include "font/text_layout.h"

#include <string>

namespace zw {

constexpr int kMinPreviewScale = 1;
constexpr int kMaxPreviewScale = 16;

// The PNG file's bytes. Throws std::out_of_range for a scale outside 1..16, and
// UserError with a German sentence (UTF-8) for a picture without width or
// height or one too large (PreviewSizeProblem) at this scale.
std::string EncodePreviewPng(const LaidOutText& text, int scale);

} // namespace zw
