#pragma once
// The hand edits of one glyph of a font text: shifting, clearing and inverting its
// ink, and writing an edited glyph back into its ".db" line in that line's own style.

#include "model/ink_grid.h"

#include <string>
#include <string_view>

namespace zw {

enum class GlyphEdit { ShiftUp, ShiftDown, ShiftLeft, ShiftRight, Clear, Invert };

// Changes the glyph in place, keeping its size. A shift moves every cell one place;
// the row or column pushed over the edge is lost and a blank one comes in at the other.
void ApplyGlyphEdit(InkGrid& glyph, GlyphEdit edit);

// The glyph line `oldLine` of a font text with its values replaced by `glyph` packed
// as a font text holds it: band by band (top row in bit 0), the `width` columns of a
// band left to right, `bands` x `width` values. Everything before the first value
// (".db " with its spacing) and everything after the last one (the comment with its
// spacing, or nothing) is kept byte for byte, and so is the separator between values
// (that of the first two). The values keep the line's own spelling (ValueSpelling,
// written by AppendValue as the writer writes values): the notation of its first value
// (decimal, "$" hex or "&H" hex), with the prefix's case and the letter digits' case as
// the line writes them (upper case when it shows no letter) and the leading zeros a
// line pads to (the widest value written with a leading zero). Cells of the
// glyph outside bands x 8 rows and `width` columns are not written; missing ones read
// as blank. A line with no value is given back unchanged when there is nothing to
// write. Throws std::invalid_argument for a line that does not start with ".db".
std::string RewriteGlyphLine(std::string_view oldLine, const InkGrid& glyph, int bands, int width);

} // namespace zw
