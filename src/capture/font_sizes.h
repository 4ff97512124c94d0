#pragma once
// The sizes a font can be drawn in: any, for a font with outlines; for a bitmap font
// only those of its strikes, and only in the styles its own faces have.

#include "capture/font_spec.h"

#include <string>
#include <vector>

namespace zw {

// The largest sizes a font is set in, as the command line and the web page take them:
// an em height in pixels, and a size in points (500 points are 667 pixels).
constexpr int kMaxPixelSize = 600;
constexpr int kMaxPointSize = 500;

struct FontSizes {
    bool bitmap = false;
    // Of a bitmap font: the em heights in pixels of its strikes in the style asked
    // for, ascending.
    std::vector<int> strikes;
    // Of a bitmap font: bold or italic was asked for and no face has it; a bitmap has
    // no outline to embolden or slant. The strikes are then empty.
    bool lacksBold = false;
    bool lacksItalic = false;
    // Both were asked for and the family has bold faces and italic faces, but none that
    // is both at once.
    bool stylesApart = false;
    bool operator==(const FontSizes&) const = default;
};

// For a font file, its face's; for a family, those of all its installed faces (a
// bitmap family often keeps each size in a file of its own). A family with any
// outline face counts as one with outlines. Throws CaptureError when the font file
// cannot be read.
FontSizes SizesOf(const FontSpec& font);

// One face of a bitmap family, as a font search lists it: its style and its strikes'
// em heights in pixels.
struct BitmapFace {
    bool bold = false;
    bool italic = false;
    std::vector<int> strikes;
};

// The sizes of a bitmap family in the style `font` asks for: the strikes of the faces
// that have that style, or, where none has it, which of bold and italic the family lacks.
FontSizes BitmapFamilySizes(const FontSpec& font, const std::vector<BitmapFace>& faces);

// Why the font cannot be drawn in its size and style, naming the sizes it has, in
// German; empty when it can.
std::string SizeRefusal(const FontSpec& font, const FontSizes& sizes);

} // namespace zw
