#pragma once
// A BASCOM font text read back into its header and the ink of each character, so a
// font made here or written elsewhere can be previewed, touched up and saved again.

#include "model/code_page.h"
#include "model/font_text.h"
#include "model/ink_grid.h"
#include "model/user_error.h"

#include <cstddef>
#include <optional>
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
    // The comment lines before the label as they were read (bytes, no line end), such
    // as the command line that made the font; they are written again as they are.
    std::vector<std::string> leadingComments;
    // Codes whose line's comment shows the space instead of their own character: the
    // conversion marks so the codes it drew as the space ("--blank"). Ascending.
    std::vector<int> blankCodes;
    // How the glyph values were written: Hex when the first of them is "$" or "&H" hex.
    ValueFormat valueFormat = ValueFormat::Dezimal;
    // What the reader found that BASCOM would take but get wrong, as the conversion warns
    // about it (a size field over its byte, a spacing wider than a character): German
    // sentences in UTF-8, without line numbers.
    std::vector<std::string> warnings;

    int lastCode() const { return 31 + static_cast<int>(glyphs.size()); }
    bool holds(int code) const { return code >= 32 && code <= lastCode(); }
    // The glyph of a code the font holds.
    const InkGrid& glyph(int code) const { return glyphs.at(static_cast<std::size_t>(code - 32)); }
};

// Why a BASCOM program could not use `label` (bytes of `codePage`) as the label of the
// font text - one German sentence in UTF-8 - or nothing when it can. SETFONT names the
// label, so it has to be a BASCOM label: a letter A-Z or a-z, then letters, digits or
// "_", 32 characters at most.
std::optional<std::string>
LabelProblem(std::string_view label,
             const CodePage& codePage = CodePage::of(CodePageId::Windows1252));

// A label for the font text of `name` (a family and its style, UTF-8, "DejaVu Sans
// Bold") in a cell `width` columns wide and `height` rows high: the ASCII letters and
// digits of the name, then "WxH" ("DejaVuSansBold14x16"), the name cut so that the whole
// stays within a BASCOM label's 32 characters; "Font" stands first when the name starts
// with no letter. LabelProblem finds nothing in it.
std::string SuggestedLabel(std::string_view name, int width, int height);

// A ".db" line as the reader checks it and the glyph editor rewrites it: one tokeniser.
// The keyword is ".db" in any case, after blanks and before a blank or the end; the
// values run to a ";" or the end of the line; the comment is all after the ";", blanks
// included (they tell the space).
struct DbLine {
    std::size_t valuesBegin = 0; // the first byte after the keyword and its blanks
    std::string_view values;     // from there to the ";", blanks at the ends left out
    std::string_view comment;    // empty without a ";"
};
// Nothing when the line is no ".db" line.
std::optional<DbLine> SplitDbLine(std::string_view line);

// How one value is written: decimal, "$" hex or "&H" hex.
enum class DbBase { Decimal, Dollar, AmpersandH };
struct DbValue {
    std::size_t begin = 0; // its first byte in the line, the prefix included
    std::size_t end = 0;   // one past its last digit
    DbBase base = DbBase::Decimal;
    std::string_view prefix; // "", "$", "&H" or "&h"
    std::string_view digits;
};
// The value that starts at `at`: decimal digits, or "$" or "&H" (any case) and hex
// digits; nothing when none starts there.
std::optional<DbValue> ReadDbValue(std::string_view line, std::size_t at);

// The lines before the first glyph line, as the conversion and the writer of a font
// text read back both write them: "label:", "$asm" and the header "B,W,S,d" of a cell
// of `height` rows and `width` columns.
void AppendFontTextHead(std::vector<std::string>& lines, std::string_view label, int height,
                        int width, int spacing);

// The line after the last glyph line.
inline constexpr std::string_view kFontTextEnd = "$end asm";

// A font text that does not have the format; line() is 1-based, what() a German
// sentence in UTF-8 that names the fault (the line number is not part of it).
class FontTextError : public UserError {
  public:
    FontTextError(int line, const std::string& fault) : UserError(fault), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

// Lines before the label, comment and blank ones together: no font text has more.
inline constexpr int kMaxLinesBeforeLabel = 1000;
// Bytes of the comment lines before the label together (1 MiB). With the largest font
// they keep the text as it is written again below kMaxFontTextBytes.
inline constexpr std::size_t kMaxLeadingCommentBytes = std::size_t{1} << 20;

// Reads a font text (bytes of its code page; CR LF or LF line ends). Accepts comment
// lines starting with "'" and blank lines before the label, any label, values in
// decimal, "$" hex and "&H" hex, and a comment after ";" on any ".db" line. Checks the
// label line, "$asm", the header B,W,S,d with S = B x W mod 256, exactly B x W values
// of 0..255 on every glyph line and "$end asm" as the last line (blank lines after it
// are allowed, and a DOS end-of-file byte ^Z as the last byte of the text or before
// its final line break). Throws FontTextError naming the first fault.
// The label must be one a BASCOM program can name (LabelProblem); a font needs at least
// one glyph line and ends at code 255. A UTF-8 byte order mark is refused; so are more
// than kMaxLinesBeforeLabel lines or kMaxLeadingCommentBytes of comments before the
// label, and a text that with CR LF line ends would be longer than kMaxFontTextBytes,
// so that every text read can be saved and opened again. `codePage` names the
// characters in messages (quoted pieces of the text are cut short, with control
// characters and undefined bytes as \xNN) and tells which one-character comments show
// a printable character. Fills `warnings` for a size field over 255 and a spacing d
// wider than a character.
BascomFont ReadFontText(std::string_view text,
                        const CodePage& codePage = CodePage::of(CodePageId::Windows1252));

// The font text as the conversion writes it (lines without line ends, bytes of
// `codePage`): the leading comments, "label:", "$asm", the header, one line per code
// with the character of the code (or the space for a blank code) as its comment, and
// "$end asm". A text this program wrote is read and written again byte for byte.
std::vector<std::string> WriteFontText(const BascomFont& font, ValueFormat format,
                                       const CodePage& codePage);

} // namespace zw
