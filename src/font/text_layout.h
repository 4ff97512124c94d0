#pragma once
// Text laid out with a BASCOM font as the display driver draws it with LCDAT.

#include "font/bascom_font.h"
#include "model/ink_grid.h"

#include <array>
#include <optional>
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

// The largest preview picture, in the pixels of the picture made (a display pixel is
// scale x scale of them in a PNG). libpng refuses a side over a million pixels when it
// reads a file, and a picture takes a byte of memory a pixel, in a 32-bit WebAssembly
// engine too.
inline constexpr long long kMaxPreviewSide = 1000000;
inline constexpr long long kMaxPreviewPixels = 1LL << 28;

// "1.024.000 × 64 Pixel": a picture's size as messages name it.
std::string PictureSizeText(long long width, long long height);

// The German sentence that refuses a preview picture of width x height pixels (each
// side 0 or more), or nothing when it is within kMaxPreviewSide and kMaxPreviewPixels.
// It needs no product of the sides beyond a million squared.
std::optional<std::string> PreviewSizeProblem(long long width, long long height);

// The size of text laid out, in 64 bits, so that it is known before anything is drawn.
struct TextSize {
    long long width = 0;
    long long height = 0;
};

// Measures text code by code as LayOutText lays it out, keeping nothing of the text:
// a text too large for a picture is refused before anything grows with it.
class TextMeasure {
  public:
    explicit TextMeasure(const BascomFont& font) : font_(font) {}

    void addCode(unsigned char code);
    // Ends the line measured so far; a line without characters counts as one too.
    void endLine();
    TextSize size() const;

    // The columns of a glyph that are drawn: all of them in a fixed font and for a code
    // the font does not hold; in a TT font those from the first to the last column with
    // ink, or all of them for a glyph without ink, which would otherwise vanish. Each
    // code's glyph is looked at once.
    struct Columns {
        int first = 0;
        int count = 0;
    };
    Columns columnsOf(unsigned char code);

  private:
    const BascomFont& font_;
    std::array<std::optional<Columns>, 256> columns_{};
    long long lineWidth_ = 0;
    bool lineStarted_ = false;
    long long widest_ = 0;
    long long lines_ = 0;
};

TextSize MeasureText(const BascomFont& font, const std::vector<std::string>& lines);

// Lays out `lines` (bytes of the font's code page), the first at the top-left, each
// line 8 x bands rows high. Fixed font (spacing 0): every character takes its `width`
// columns. TT font (spacing d > 0): a character's blank columns at the left and right
// are skipped and d blank columns are put between characters; a character without any
// ink keeps its full width. A code the font does not hold takes `width` columns drawn
// as a hollow box and is listed in missingCodes. Throws UserError (PreviewSizeProblem)
// for a picture too large, before anything is drawn.
LaidOutText LayOutText(const BascomFont& font, const std::vector<std::string>& lines);

} // namespace zw
