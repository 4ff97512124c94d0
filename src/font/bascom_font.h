#pragma once
// A BASCOM AVR font as a value: its label, header and the ink of each character, as a
// run makes it or a font text holds it; and the one reader and the one writer of its
// text. Everything that turns a font into ".db" lines goes through WriteFontText (which
// packs each line with PackGlyphLine and BuildHeaderLine, model/font_text.h) or, for one
// line touched up by hand, RewriteGlyphLine (glyph_edits.h).

#include "model/char_tables.h"
#include "model/code_map.h"
#include "model/code_page.h"
#include "model/font_text.h"
#include "model/ink_grid.h"
#include "model/user_error.h"
#include "model/value_format.h"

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
    // Code firstCode + i; each glyph is `width` x 8 * `bands` cells (an InkGrid keeps at
    // least one column, so a font of width 0 has 1-column blank glyphs).
    std::vector<InkGrid> glyphs;
    // 32 in every font text and every run of a front; only the engine's own tests of
    // short ranges convert from a later code.
    int firstCode = kFirstCode;
    // 0-based index, in the text's lines, of the line of code 32; the line of code c is
    // firstGlyphLine + c - 32. Comment lines before the label shift it.
    int firstGlyphLine = 3;
    // The comment lines before the label (bytes, no line end): as they were read, or the
    // command line that made the font (CommandCommentLine); they are written as they are.
    std::vector<std::string> leadingComments;
    // Codes drawn as the space ("--blank"), whose line's comment shows the space instead
    // of their own character; read back from the comments. Ascending.
    std::vector<int> blankCodes;
    // Codes that hold a character other than the code page's (`--map`), ascending, their
    // file left empty; their line's comment names the character ("U+00B0 °"), and the
    // reader reads it back from there.
    std::vector<CodeMap> mapped;
    // The notation of the glyph values: the run's, or that of the first value read (for
    // one the fronts do not offer, "&H", the offered one of its radix: WrittenFormat).
    ValueFormat valueFormat = ValueFormat::Dezimal;
    // What BASCOM would take but get wrong in the header (HeaderWarnings: a size field
    // over its byte, a spacing wider than a character): German sentences in UTF-8,
    // without line numbers.
    std::vector<std::string> warnings;

    int lastCode() const { return firstCode - 1 + static_cast<int>(glyphs.size()); }
    bool holds(int code) const { return code >= firstCode && code <= lastCode(); }
    // The glyph of a code the font holds.
    const InkGrid& glyph(int code) const {
        return glyphs.at(static_cast<std::size_t>(code - firstCode));
    }
};

// The warnings of a header of `bands` x 8 rows, `width` columns and the spacing d, as
// the reader and the conversion give them in BascomFont::warnings.
std::vector<std::string> HeaderWarnings(int bands, int width, int spacing);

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

// A label as a user types it (UTF-8: an argument, a field of the page or the window) in
// the bytes of `codePage`, checked as above. Each front words a character the code page
// lacks as that front names the field; the rest of the check is LabelProblem's.
struct LabelBytes {
    std::string bytes;   // the label, when `outside` and `problem` are empty
    std::string outside; // the first character the code page lacks, UTF-8
    std::string problem; // LabelProblem's sentence, or that `utf8` is no UTF-8
    bool ok() const { return outside.empty() && problem.empty(); }
};
LabelBytes LabelFromUtf8(std::string_view utf8, const CodePage& codePage);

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

// One value as a line writes it, in a notation of kValueFormats.
struct DbValue {
    std::size_t begin = 0; // its first byte in the line, the prefix included
    std::size_t end = 0;   // one past its last digit
    ValueFormat format = ValueFormat::Dezimal;
    std::string_view prefix; // as the line writes it: "", "$", "&H" or "&h"
    std::string_view digits;
};
// The value that starts at `at`: the prefix of a notation (in any case) and digits of
// its radix; nothing when none starts there.
std::optional<DbValue> ReadDbValue(std::string_view line, std::size_t at);

// A font text that does not have the format; line() is 1-based, what() a German
// sentence in UTF-8 that names the fault (the line number is not part of it).
class FontTextError : public UserError {
  public:
    FontTextError(int line, const std::string& fault, bool noText = false)
        : UserError(fault), line_(line), noText_(noText) {}
    int line() const { return line_; }
    // The bytes are no text at all (an image, a program, a font file): a front that
    // names the file says so of the file (NoTextFile) rather than of a line.
    bool noText() const { return noText_; }

  private:
    int line_;
    bool noText_;
};

// "„bild.png“ ist keine Textdatei und damit kein Fonttext: …": what every front says of
// bytes that are no text, `subject` being the file as the front names it (quoted).
std::string NoTextFile(std::string_view subject);

// Lines before the label, comment and blank ones together: no font text has more.
inline constexpr int kMaxLinesBeforeLabel = 1000;
// Bytes of the comment lines before the label together (1 MiB). With the largest font
// they keep the text as it is written again below kMaxFontTextBytes.
inline constexpr std::size_t kMaxLeadingCommentBytes = std::size_t{1} << 20;

// Reads a font text (bytes of its code page; CR LF or LF line ends). Accepts comment
// lines starting with "'" and blank lines before the label, any label, values in every
// notation of kValueFormats, and a comment after ";" on any ".db" line. Checks the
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

// The font text of a font (lines without line ends, bytes of `codePage`): the leading
// comments, "label:", "$asm", the header, one line per code with its values in `format`
// and the character of the code (or the space for a blank code) as its comment, and
// "$end asm". A text this program wrote is read and written again byte for byte.
std::vector<std::string> WriteFontText(const BascomFont& font, ValueFormat format,
                                       const CodePage& codePage);

// The same as the bytes of a file: every line ended by CR LF, as BASCOM's tools and
// this program's files have them.
std::string FontTextBytes(const std::vector<std::string>& lines);

// The comment line that names the zeichenwerk-cli call making a text (`command`, UTF-8
// words as ShellWords joins them), in the bytes of `codePage`; or, when no comment line
// can hold it, why not (German, UTF-8), and no line.
struct CommentLine {
    std::string bytes;
    std::string problem;
};
CommentLine CommandCommentLine(std::string_view command, const CodePage& codePage);

} // namespace zw
