#pragma once
// What a FreeType face says about itself: whether it is bold or italic of its own,
// and the pixel sizes of its strikes when it is a bitmap font.

#include "capture/freetype_handles.h"

#include <vector>

namespace zw {

struct FaceStyle {
    bool bold = false;
    bool italic = false;
};

FaceStyle StyleOf(FT_Face face);

// The em heights in whole pixels of the face's strikes, ascending, each once.
std::vector<int> StrikesOf(FT_Face face);

// A value in 26.6 fixed point rounded to whole pixels.
inline int RoundPixels(FT_Pos value26d6) {
    return static_cast<int>((value26d6 + 32) >> 6);
}

} // namespace zw
