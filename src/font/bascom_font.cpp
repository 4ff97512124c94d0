// The font-text format: its one reader (ReadFontText) and its one writer (WriteFontText).
//
//   text      = { comment | blank } label asm header { glyph } end { blank } [ ^Z ]
//   comment   = "'" anything                         kept and written again as it is
//   label     = name ":"                             LabelProblem: a BASCOM label
//   asm       = "$asm"                               any case, blanks around
//   header    = ".db" B "," W "," S "," d            S = B x W mod 256; d the TT spacing
//   glyph     = ".db" value { "," value } [ ";" c ]  B x W values, band by band, column
//                                                    by column, bit 0 the top row; c the
//                                                    character (a blank: drawn as space)
//   value     = prefix digits                        0..255; a notation of kValueFormats
//                                                    (model/value_format.h), any case
//   end       = "$end" blanks "asm"
//
// Line ends are CR LF or LF when read, CR LF when written; glyph lines run from code 32
// to at most 255. The writer packs each glyph line with PackGlyphLine, its values spelled
// by AppendValue from the table of notations (model/value_format.h), and the header with
// BuildHeaderLine (model/font_text.h). SplitDbLine and ReadDbValue are the one tokeniser
// of ".db" lines; RewriteGlyphLine (glyph_edits.h), which writes one line touched up by
// hand again in its own spelling, reads it with them and spells it with AppendValue.

#include "font/bascom_font.h"

#include "font/character_set.h"

#include "font/command_options.h"
#include "font/font_file.h"
#include "model/char_tables.h"
#include "model/utf8.h"

#include <algorithm>
#include <optional>

namespace zw {

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char Lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != Lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

bool IsAsmLine(std::string_view line) {
    const std::string_view text = Trimmed(line);
    return text.size() == 4 && StartsWithNoCase(text, "$asm");
}

// "$end asm" with any blanks between the two words, in any case, as BASCOM reads it.
bool IsEndAsmLine(std::string_view line) {
    std::string_view text = Trimmed(line);
    if (!StartsWithNoCase(text, "$end") || text.size() < 5 || !IsBlank(text[4])) {
        return false;
    }
    text = Trimmed(text.substr(4));
    return text.size() == 3 && StartsWithNoCase(text, "asm");
}

// The values of a ".db" line and its comment; nothing when the line is no ".db" line.
std::optional<std::string_view> DbValues(std::string_view line, std::string_view* comment) {
    const std::optional<DbLine> parts = SplitDbLine(line);
    if (!parts) {
        return std::nullopt;
    }
    if (comment != nullptr) {
        *comment = parts->comment;
    }
    return parts->values;
}

// A piece of the text as a message shows it: in UTF-8, cut after 40 characters, and
// every control character and every byte the code page leaves undefined written as
// \xNN, so that what the text holds can neither cut the message short, split it into
// lines nor reach a terminal as an escape sequence. The code pages are single-byte:
// a byte is a character.
std::string Shown(std::string_view bytes, const CodePage& codePage) {
    constexpr std::size_t kShown = 40;
    const bool cut = bytes.size() > kShown;
    bytes = bytes.substr(0, kShown);
    std::string shown;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= bytes.size(); ++at) {
        if (at < bytes.size() && codePage.toUnicode(static_cast<unsigned char>(bytes[at]))) {
            continue;
        }
        shown += OneLineMessage(codePage.toUtf8(bytes.substr(start, at - start)));
        if (at < bytes.size()) {
            // The code page would give U+FFFD; the byte itself tells more. A lone byte
            // over 127 is no UTF-8, so it comes out as \xNN.
            shown += OneLineMessage(bytes.substr(at, 1));
        }
        start = at + 1;
    }
    if (cut) {
        shown += "…";
    }
    return shown;
}

// A line of the text as a message quotes it: its blanks at the ends left out, shown.
std::string Quoted(std::string_view line, const CodePage& codePage) {
    return "„" + Shown(Trimmed(line), codePage) + "“";
}

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

struct Value {
    int value;
    ValueFormat format;
};

// One value of a ".db" line, in a notation of kValueFormats, with blanks around it.
Value ParseValue(std::string_view token, int lineNumber, const CodePage& codePage) {
    const std::string_view text = Trimmed(token);
    if (text.empty()) {
        throw FontTextError(lineNumber, "Ein Wert fehlt: zwei Kommas folgen aufeinander, oder "
                                        "die Zeile beginnt oder endet mit einem Komma.");
    }
    const std::optional<DbValue> read = ReadDbValue(text, 0);
    if (!read || read->end != text.size()) {
        static const std::string allowed =
            " ist kein Wert; erlaubt sind " + ListedValueFormats() + ".";
        throw FontTextError(lineNumber, Quoted(text, codePage) + allowed);
    }
    const int radix = RowOf(read->format).radix;
    long long value = 0;
    for (const char ch : read->digits) {
        // Past 255 the value is refused anyway; stopping the sum there keeps it in range.
        value = std::min<long long>(value * radix + DigitValue(ch, radix), 1 << 20);
    }
    if (value > 255) {
        throw FontTextError(lineNumber,
                            "Der Wert " + Shown(text, codePage) + " ist größer als 255.");
    }
    return {static_cast<int>(value), read->format};
}

// Calls `take` with each value of a ".db" line's value text and returns their count.
template <typename Take>
std::size_t ForEachValue(std::string_view values, int lineNumber, const CodePage& codePage,
                         Take&& take) {
    if (values.empty()) {
        return 0;
    }
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = values.find(',', start);
        take(count, ParseValue(values.substr(start, comma - start), lineNumber, codePage));
        ++count;
        if (comma == std::string_view::npos) {
            return count;
        }
        start = comma + 1;
    }
}

struct Header {
    int bands = 0;
    int width = 0;
    int sizeField = 0;
    int spacing = 0;
};

Header ReadHeader(std::string_view line, int lineNumber, const CodePage& codePage) {
    const std::optional<std::string_view> values = DbValues(line, nullptr);
    if (!values) {
        throw FontTextError(lineNumber, "Statt der Kopfzeile „.db B,W,S,d“ steht hier " +
                                            Quoted(line, codePage) + ".");
    }
    int fields[4] = {};
    const std::size_t count =
        ForEachValue(*values, lineNumber, codePage, [&](std::size_t index, Value value) {
            if (index < 4) {
                fields[index] = value.value;
            }
        });
    if (count != 4) {
        throw FontTextError(lineNumber, "Die Kopfzeile hat " + Counted(count, "Wert", "Werte") +
                                            " statt 4 (B, W, S, d).");
    }
    const Header header{fields[0], fields[1], fields[2], fields[3]};
    // Without a band or a column no glyph holds a pixel: such a header describes no font.
    if (header.bands == 0) {
        throw FontTextError(lineNumber, "Die Kopfzeile nennt B = 0 Bänder: ein Font ist "
                                        "mindestens ein Band (8 Zeilen) hoch, dies ist keiner.");
    }
    if (header.width == 0) {
        throw FontTextError(lineNumber, "Die Kopfzeile nennt W = 0 Spalten: ein Font ist "
                                        "mindestens eine Spalte breit, dies ist keiner.");
    }
    const int product = header.bands * header.width;
    if (header.sizeField != product % 256) {
        throw FontTextError(lineNumber, "Die Blockgröße S ist " + std::to_string(header.sizeField) +
                                            "; bei B = " + std::to_string(header.bands) +
                                            " und W = " + std::to_string(header.width) +
                                            " muss sie " +
                                            (product > 255 ? "B × W mod 256 = " : "B × W = ") +
                                            std::to_string(product % 256) + " sein.");
    }
    return header;
}

// The comment the conversion writes for a code drawn as the space: after ";" a blank
// and the space.
bool CommentShowsTheSpace(std::string_view comment) {
    return comment == "  ";
}

// The line after the last glyph line.
constexpr std::string_view kFontTextEnd = "$end asm";

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// DOS editors ended a text file with this byte (^Z).
constexpr char kDosEndOfFile = '\x1A';

// The lines of a text one at a time, as the memo splits them, without copying any:
// what is skipped costs no memory. Each line counts with CR LF, as this program saves
// the text: a text that would grow beyond a font text file is refused where it does,
// so whatever is read can be saved and opened again.
class TextLines {
  public:
    explicit TextLines(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }
    // How many lines were taken: the 1-based number of the last one.
    int taken() const { return taken_; }

    // The next line, not at the end. A ^Z that ends the whole text is left out of it.
    std::string_view next() {
        std::string_view line = NextMemoLine(text_, at_);
        ++taken_;
        saved_ += line.size() + 2;
        if (saved_ > kMaxFontTextBytes) {
            throw FontTextError(taken_, "Mit CR LF als Zeilenende, wie dieses Programm Fonttexte "
                                        "speichert, wird der Text hier größer als " +
                                            std::to_string(kMaxFontTextBytes) +
                                            " Bytes (64 MiB); so groß ist kein Fonttext.");
        }
        if (atEnd() && line.ends_with(kDosEndOfFile)) {
            line.remove_suffix(1);
        }
        return line;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    int taken_ = 0;
    std::size_t saved_ = 0;
};

// The largest text a font can be written as: the comment lines kept before the label,
// the label of at most 32 characters with its colon, "$asm", the header, 224 lines of
// 255 x 255 values of the widest notation a text is written in with their commas,
// " ; " and one comment character, "$end asm", each line with CR LF. It has to stay a text that
// can be opened again.
constexpr std::size_t kLargestGlyphLine =
    4 + 255 * 255 * (WidestWrittenValueLength() + 1) - 1 + 3 + 1 + 2;
static_assert(kMaxLeadingCommentBytes + 2 * kMaxLinesBeforeLabel + (32 + 1 + 2) + 6 + (19 + 2) +
                      224 * kLargestGlyphLine + 10 <=
                  kMaxFontTextBytes,
              "a font text as it is written again must fit the limit of the files read");

constexpr std::size_t kMaxLabelLength = 32;

bool IsAsciiLetter(unsigned char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool IsLabelCharacter(unsigned char ch) {
    return IsAsciiLetter(ch) || (ch >= '0' && ch <= '9') || ch == '_';
}

// A character of a refused label as the subject of a sentence; control characters
// are described, so the message stays one line.
std::string CharacterName(unsigned char ch, const CodePage& codePage) {
    switch (ch) {
    case ' ':
        return "ein Leerzeichen";
    case '\n':
    case '\r':
        return "ein Zeilenumbruch";
    case '\t':
        return "ein Tabulator";
    default:
        break;
    }
    if (!codePage.isPrintable(ch)) {
        return "das Steuerzeichen " + std::to_string(ch);
    }
    const char byte = static_cast<char>(ch);
    return "das Zeichen „" + codePage.toUtf8(std::string_view(&byte, 1)) + "“";
}

// Why the bytes of a text whose label line is not one are no text at all, or nothing:
// quoting such a line would give a run of \xNN escapes. A text file holds no NUL byte,
// and its lines no control bytes but the tab, form feed and the DOS end-of-file byte;
// UTF-16 is named, as an editor offers it as "Unicode".
std::optional<std::string> NotATextFile(std::string_view text, std::string_view labelLine) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        return "Der Text ist in UTF-16 gespeichert; BASCOM liest Fonttexte mit einem Byte je "
               "Zeichen. Bitte ihn in Windows-1252 (ANSI) speichern.";
    }
    const bool control = std::any_of(labelLine.begin(), labelLine.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte < 0x20 && ch != '\t' && ch != '\f' && ch != kDosEndOfFile;
    });
    if (control || text.substr(0, 8192).find('\0') != std::string_view::npos) {
        return NoTextFile("Das");
    }
    return std::nullopt;
}

} // namespace

std::string NoTextFile(std::string_view subject) {
    return std::string(subject) + " ist keine Textdatei und damit kein Fonttext: sie enthält "
                                  "Bytes wie ein Bild, ein Programm oder eine Schriftdatei.";
}

BascomFont ReadFontText(std::string_view text, const CodePage& codePage) {
    if (text.starts_with(kUtf8ByteOrderMark)) {
        throw FontTextError(1, "Der Text beginnt mit einer UTF-8-Byte-Order-Mark (EF BB BF); "
                               "BASCOM liest Fonttexte ohne sie. Bitte den Text ohne sie in " +
                                   std::string(codePage.title()) + " speichern.");
    }
    TextLines lines(text);
    BascomFont font;

    std::string_view labelLine;
    std::size_t commentBytes = 0;
    for (;;) {
        if (lines.atEnd()) {
            throw FontTextError(std::max(lines.taken(), 1),
                                "Der Text enthält keinen Font: der Fontname mit „:“ fehlt.");
        }
        const std::string_view line = lines.next();
        labelLine = Trimmed(line);
        if (!labelLine.empty() && labelLine.front() != '\'') {
            break;
        }
        if (lines.taken() > kMaxLinesBeforeLabel) {
            throw FontTextError(lines.taken(), "Vor dem Fontnamen stehen mehr als " +
                                                   std::to_string(kMaxLinesBeforeLabel) +
                                                   " Kommentar- und Leerzeilen; so viele hat "
                                                   "kein Fonttext.");
        }
        if (!labelLine.empty()) {
            commentBytes += line.size();
            if (commentBytes > kMaxLeadingCommentBytes) {
                throw FontTextError(lines.taken(),
                                    "Die Kommentarzeilen vor dem Fontnamen sind zusammen länger "
                                    "als " +
                                        std::to_string(kMaxLeadingCommentBytes) +
                                        " Bytes (1 MiB); so viel Kommentar hat kein Fonttext.");
            }
            font.leadingComments.emplace_back(line);
        }
    }

    if (labelLine.size() < 2 || labelLine.back() != ':') {
        if (const std::optional<std::string> notText = NotATextFile(text, labelLine)) {
            // UTF-16 is a text, only in the wrong encoding.
            const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
            throw FontTextError(lines.taken(), *notText, !utf16);
        }
        throw FontTextError(
            lines.taken(), "Statt des Fontnamens mit Doppelpunkt (etwa „MyFont8x16:“) steht hier " +
                               Quoted(labelLine, codePage) + ".");
    }
    font.label = std::string(labelLine.substr(0, labelLine.size() - 1));
    if (const std::optional<std::string> problem = LabelProblem(font.label, codePage)) {
        throw FontTextError(lines.taken(), *problem);
    }

    if (const int asmLine = lines.taken() + 1; lines.atEnd() || !IsAsmLine(lines.next())) {
        throw FontTextError(asmLine,
                            "„$asm“ fehlt: es muss in der Zeile nach dem Fontnamen stehen.");
    }

    if (lines.atEnd()) {
        throw FontTextError(lines.taken() + 1, "Die Kopfzeile „.db B,W,S,d“ fehlt.");
    }
    const std::string_view headerLine = lines.next();
    const Header header = ReadHeader(headerLine, lines.taken(), codePage);
    font.bands = header.bands;
    font.width = header.width;
    font.spacing = header.spacing;
    font.firstGlyphLine = lines.taken();
    const int height = 8 * font.bands;
    font.warnings = HeaderWarnings(font.bands, font.width, font.spacing);

    const std::size_t valuesPerLine =
        static_cast<std::size_t>(font.bands) * static_cast<std::size_t>(font.width);
    bool formatSeen = false;
    for (;;) {
        if (lines.atEnd()) {
            throw FontTextError(lines.taken() + 1, "„$end asm“ fehlt am Ende des Fonts.");
        }
        const std::string_view line = lines.next();
        const int lineNumber = lines.taken();
        if (IsEndAsmLine(line)) {
            break;
        }
        std::string_view comment;
        const std::optional<std::string_view> values = DbValues(line, &comment);
        if (!values) {
            throw FontTextError(lineNumber, Trimmed(line).empty()
                                                ? "Leere Zeile zwischen den Zeichen: bis „$end "
                                                  "asm“ steht für jedes Zeichen eine „.db“-Zeile."
                                                : "Statt einer Zeichenzeile „.db …“ oder „$end "
                                                  "asm“ steht hier " +
                                                      Quoted(line, codePage) + ".");
        }
        const int code = kFirstCode + static_cast<int>(font.glyphs.size());
        if (code > kLastCode) {
            throw FontTextError(lineNumber, "Eine Zeichenzeile zu viel: der Font reicht höchstens "
                                            "bis Code 255; danach muss „$end asm“ stehen.");
        }
        InkGrid glyph(font.width, height);
        const std::size_t count =
            ForEachValue(*values, lineNumber, codePage, [&](std::size_t index, Value value) {
                if (!formatSeen) {
                    font.valueFormat = WrittenFormat(value.format);
                    formatSeen = true;
                }
                if (index >= valuesPerLine || value.value == 0) {
                    return;
                }
                const int band = static_cast<int>(index) / font.width;
                const int column = static_cast<int>(index) % font.width;
                for (int bit = 0; bit < 8; ++bit) {
                    if ((value.value >> bit) & 1) {
                        glyph.row(band * 8 + bit)[column] = 1;
                    }
                }
            });
        if (count != valuesPerLine) {
            throw FontTextError(lineNumber, "Die Zeile hat " + Counted(count, "Wert", "Werte") +
                                                " statt " + std::to_string(valuesPerLine) + ".");
        }
        if (code != kFirstCode && CommentShowsTheSpace(comment)) {
            font.blankCodes.push_back(code);
        } else if (const std::optional<char32_t> mapped = MappedCharacterOfComment(comment)) {
            font.mapped.push_back({code, *mapped, std::string()});
        }
        font.glyphs.push_back(std::move(glyph));
    }
    if (font.glyphs.empty()) {
        throw FontTextError(lines.taken(), "Der Font enthält kein Zeichen: auf die Kopfzeile folgt "
                                           "gleich „$end asm“.");
    }
    while (!lines.atEnd()) {
        const std::string_view line = lines.next();
        if (!Trimmed(line).empty()) {
            throw FontTextError(lines.taken(), "Nach „$end asm“ steht noch " +
                                                   Quoted(line, codePage) +
                                                   "; dort endet der Font.");
        }
    }
    return font;
}

std::optional<DbLine> SplitDbLine(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    const std::string_view text = line.substr(at);
    if (!StartsWithNoCase(text, ".db") || (text.size() > 3 && !IsBlank(text[3]))) {
        return std::nullopt;
    }
    at += 3;
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    DbLine parts;
    parts.valuesBegin = at;
    const std::size_t semicolon = line.find(';', at);
    if (semicolon != std::string_view::npos) {
        parts.comment = line.substr(semicolon + 1);
    }
    parts.values = Trimmed(line.substr(
        at, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - at));
    return parts;
}

std::optional<DbValue> ReadDbValue(std::string_view line, std::size_t at) {
    const std::string_view rest = line.substr(std::min(at, line.size()));
    // The notation whose prefix stands here; one without a prefix takes what none of the
    // others claims.
    const ValueFormatRow* notation = nullptr;
    for (const ValueFormatRow& row : kValueFormats) {
        if (row.prefix.empty() ? notation == nullptr : StartsWithNoCase(rest, row.prefix)) {
            notation = &row;
            if (!row.prefix.empty()) {
                break;
            }
        }
    }
    if (notation == nullptr) {
        return std::nullopt;
    }
    DbValue token;
    token.begin = at;
    token.format = notation->format;
    const std::size_t digitsAt = at + notation->prefix.size();
    std::size_t end = digitsAt;
    while (end < line.size() && DigitValue(line[end], notation->radix) >= 0) {
        ++end;
    }
    if (end == digitsAt) {
        return std::nullopt;
    }
    token.end = end;
    token.prefix = line.substr(at, digitsAt - at);
    token.digits = line.substr(digitsAt, end - digitsAt);
    return token;
}

std::optional<std::string> LabelProblem(std::string_view label, const CodePage& codePage) {
    static const std::string rule = " Ein BASCOM-Label beginnt mit einem Buchstaben (A–Z, a–z), "
                                    "danach folgen nur Buchstaben, Ziffern oder „_“.";
    if (label.empty()) {
        return "Der Fontname ist leer." + rule;
    }
    const auto first = static_cast<unsigned char>(label.front());
    if (!IsAsciiLetter(first)) {
        return "Am Anfang des Fontnamens steht " + CharacterName(first, codePage) + "." + rule;
    }
    for (const char ch : label) {
        if (!IsLabelCharacter(static_cast<unsigned char>(ch))) {
            return "Im Fontnamen steht " + CharacterName(static_cast<unsigned char>(ch), codePage) +
                   "." + rule;
        }
    }
    if (label.size() > kMaxLabelLength) {
        return "Der Fontname hat " + std::to_string(label.size()) +
               " Zeichen; ein BASCOM-Label hat höchstens " + std::to_string(kMaxLabelLength) + ".";
    }
    return std::nullopt;
}

std::string SuggestedLabel(std::string_view name, int width, int height) {
    std::string base;
    for (const char ch : name) {
        if (IsAsciiLetter(static_cast<unsigned char>(ch)) || (ch >= '0' && ch <= '9')) {
            base += ch;
        }
    }
    if (base.empty() || !IsAsciiLetter(static_cast<unsigned char>(base.front()))) {
        base.insert(0, "Font");
    }
    const std::string cell = std::to_string(width) + "x" + std::to_string(height);
    // Two numbers of at most 11 characters each leave room for "Font".
    base.resize(std::min(base.size(), kMaxLabelLength - cell.size()));
    return base + cell;
}

LabelBytes LabelFromUtf8(std::string_view utf8, const CodePage& codePage) {
    LabelBytes label;
    if (std::optional<std::string> bytes = codePage.fromUtf8(utf8)) {
        label.bytes = std::move(*bytes);
    } else {
        label.outside = codePage.firstCharacterOutside(utf8);
        if (label.outside.empty()) {
            label.problem = std::string("Der Fontname ist ") + kNotUtf8 + ".";
        }
        return label;
    }
    if (std::optional<std::string> problem = LabelProblem(label.bytes, codePage)) {
        label.problem = std::move(*problem);
    }
    return label;
}

std::vector<std::string> HeaderWarnings(int bands, int width, int spacing) {
    std::vector<std::string> warnings;
    if (SizeFieldOverflows(8 * bands, width)) {
        warnings.push_back(SizeFieldOverflowWarning(bands, width));
    }
    if (spacing > width) {
        warnings.push_back(
            "Der Zeichenabstand d = " + std::to_string(spacing) +
            " der Kopfzeile ist größer als die Zeichenbreite W = " + std::to_string(width) +
            ": BASCOM setzt zwischen je zwei Zeichen " + std::to_string(spacing) +
            " leere Spalten, mehr als ein ganzes Zeichen breit ist.");
    }
    return warnings;
}

std::vector<std::string> WriteFontText(const BascomFont& font, ValueFormat format,
                                       const CodePage& codePage) {
    std::vector<std::string> lines = font.leadingComments;
    lines.reserve(lines.size() + font.glyphs.size() + 4);
    const int height = 8 * font.bands;
    lines.push_back(font.label + ":");
    lines.emplace_back("$asm");
    lines.push_back(BuildHeaderLine(height, font.width, font.spacing));
    for (int code = font.firstCode; code <= font.lastCode(); ++code) {
        const bool blank = std::binary_search(font.blankCodes.begin(), font.blankCodes.end(), code);
        const int drawn = blank ? kFirstCode : code;
        const auto mapped =
            std::lower_bound(font.mapped.begin(), font.mapped.end(), code,
                             [](const CodeMap& map, int wanted) { return map.code < wanted; });
        const bool isMapped = !blank && mapped != font.mapped.end() && mapped->code == code;
        lines.push_back(PackGlyphLine(font.glyph(code), height, font.width, code,
                                      isMapped ? MappedComment(mapped->character, codePage)
                                               : GlyphComment(drawn, codePage),
                                      format));
    }
    lines.emplace_back(kFontTextEnd);
    return lines;
}

std::string FontTextBytes(const std::vector<std::string>& lines) {
    return JoinLinesCrLf(lines);
}

CommentLine CommandCommentLine(std::string_view command, const CodePage& codePage) {
    const std::string line = std::string(kCommandCommentStart) + std::string(command);
    // A line break in a font's path or name would end the comment line and leave the rest
    // of it as text no BASIC reads.
    if (HoldsControlByte(line)) {
        return {{},
                "Die Befehlszeile passt in keine Kommentarzeile: der Name oder Pfad der "
                "Schrift enthält ein Steuerzeichen (etwa einen Zeilenumbruch)."};
    }
    std::optional<std::string> bytes = codePage.fromUtf8(line);
    if (!bytes) {
        return {{},
                "Die Befehlszeile enthält ein Zeichen, das es in " + std::string(codePage.title()) +
                    " nicht gibt; sie kann nicht als Kommentar in den Fonttext."};
    }
    return {std::move(*bytes), {}};
}

} // namespace zw
