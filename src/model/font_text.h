#pragma once
// The lines of a BASCOM AVR font text and the packing of a glyph into vertical bytes.

#include "model/code_page.h"
#include "model/ink_grid.h"
#include "model/value_format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// "0"/"1" digits, last one bit 0; any other character counts as 0.
std::uint32_t BitsToInt(std::string_view bits);

// Number of 8-row bands for a glyph height: H div 8, plus one for a remainder.
int BandCount(int height);

// ".db B,W8,S,d" with W8 and S kept to their low 8 bits as the format demands; d is the
// spacing of a proportional ("TT") font, 0 for a fixed one.
std::string BuildHeaderLine(int height, int width, int spacing = 0);

// True when B x W no longer fits the header's one-byte size field.
bool SizeFieldOverflows(int height, int width);

// The warning about such a font, German in UTF-8, as the conversion gives it and the
// reader of a font text: what a character takes and that BASCOM cannot find the
// characters.
std::string SizeFieldOverflowWarning(int bands, int width);

// The values of a glyph line: BandCount(height) bands, each `width` bytes left to
// right with the top row in bit 0; cells outside the glyph read as blank.
std::vector<std::uint8_t> GlyphValues(const InkGrid& glyph, int height, int width);

// The comment of a glyph line: the character drawn, or none for a control code or a
// byte the code page leaves undefined, which would put a raw byte into a text file.
std::string GlyphComment(int drawnCode, const CodePage& codePage);

// ".db v,v,...,v ; c": the top-left height x width cells of the glyph, band by band
// (top row in bit 0), column by column, each value spelled as `format` is written
// (SpellingOf); cells outside the glyph read as blank, so every line holds exactly
// BandCount(height) x width values. The comment is left out for codes 40, 41 and 95.
// With no rows or columns the line is ".db " alone.
std::string PackGlyphLine(const InkGrid& glyph, int height, int width, int code,
                          std::string_view comment, ValueFormat format);

} // namespace zw
