#pragma once
// Text laid out with a BASCOM font as the display driver draws it with LCDAT.

#include "font/bascom_font.h"
#include "model/ink_grid.h"

#include <string>
#include <vector>

namespace zw {

struct LaidOutText {
    // The drawn pixels. width/height are the picture's true size, which may be 0; the
    // InkGrid keeps at least 1 x 1.
    InkGrid ink;
    int width = 0;  // the widest line
    int height = 0; // lines x 8 x bands
    // Codes of the text the font does not hold, each once, in the order they appear.
    std::vector<int> missingCodes;
};

// Lays out `lines` (bytes of the font's code page), the first at the top-left, each
// line 8 x bands rows high. Fixed font (spacing 0): every character takes its `width`
// columns. TT font (spacing d > 0): a character's blank columns at the left and right
// are skipped and d blank columns are put between characters; a character without any
// ink keeps its full width. A code the font does not hold takes `width` columns drawn
// as a hollow box and is listed in missingCodes.
LaidOutText LayOutText(const BascomFont& font, const std::vector<std::string>& lines);

} // namespace zw
