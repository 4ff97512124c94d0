#pragma once
// A BASCOM font text read back into its header and the ink of each character, so a
// font made here or written elsewhere can be previewed, touched up and saved again.

#include "model/ink_grid.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

struct BascomFont {
    std::string label; // without the colon, bytes of the font's code page
    int bands = 0;     // B: bands of 8 pixel rows
    int width = 0;     // W: columns of every character
    int spacing = 0;   // d: 0 for a fixed font, else the columns put between characters
    // Code 32 + i; each glyph is `width` x 8 * `bands` cells (an InkGrid keeps at least
    // one column, so a font of width 0 has 1-column blank glyphs).
    std::vector<InkGrid> glyphs;
    // 0-based index, in the text's lines, of the line of code 32; the line of code c is
    // firstGlyphLine + c - 32. Comment lines before the label shift it.
    int firstGlyphLine = 3;

    int lastCode() const { return 31 + static_cast<int>(glyphs.size()); }
    bool holds(int code) const { return code >= 32 && code <= lastCode(); }
    // The glyph of a code the font holds.
    const InkGrid& glyph(int code) const { return glyphs.at(static_cast<std::size_t>(code - 32)); }
};

// A font text that does not have the format; line() is 1-based, what() a German
// sentence in UTF-8 that names the fault (the line number is not part of it).
class FontTextError : public std::runtime_error {
  public:
    FontTextError(int line, const std::string& fault) : std::runtime_error(fault), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

// Reads a font text (bytes of its code page; CR LF or LF line ends). Accepts comment
// lines starting with "'" and blank lines before the label, any label, values in
// decimal, "$" hex and "&H" hex, and a comment after ";" on any ".db" line. Checks the
// label line, "$asm", the header B,W,S,d with S = B x W mod 256, exactly B x W values
// of 0..255 on every glyph line and "$end asm" as the last line (blank lines after it
// are allowed). Throws FontTextError naming the first fault.
BascomFont ReadFontText(std::string_view text);

} // namespace zw
