/*
 * Keeps track of which character sits on which code of a font, from a typed map list to finished
 * settings and program strings. ParseCodeMaps turns a list into maps sorted by code without
 * duplicates, the order CodeMapWords needs to find ranges again. PlanCharacters decodes a program,
 * collects the codes it needs, moves characters to free codes when packing, and ApplyPlan carries
 * that plan into the run settings. CodeOfCharacter lets maps win over the code page, and
 * BascomStrings asks it for each character of a text. No state is kept between calls; input faults
 * come back as German text or, from PlanCharacters, as a JobError.
 */
#include "font/character_set.h"

#include "font/conversion_job.h"
#include "font/memo_lines.h"
#include "model/utf8.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace zw {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// Surrogates (D800 to DFFF) are numbers within the Unicode range that stand for no character, so
// typed code points and the steps of a range are both tested here.
bool IsScalar(char32_t c) {
    return c <= kLastCodePoint && (c < 0xD800 || c > 0xDFFF);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for anything that is no hex digit, so callers use the same call as a test (>= 0) and
// as the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string Quoted(std::string_view text) {
    return "„" + ShownInput(text) + "“";
}

// A decimal code of at most three digits at `at`; -1 for none.
int ReadCode(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    int value = 0;
    // Takes up to four digits although three are allowed: the fourth is what marks the code as too
    // long, so "1275" gives -1 instead of 127 with a stray 5. The limit also keeps the value from
    // overflowing. The position moves on even when the result is -1.
    while (at < text.size() && IsDigit(text[at]) && at - start < 4) {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    return at == start || at - start > 3 ? -1 : value;
}

// The character at `at`: "U+XXXX" (1 to 6 hex digits) or one UTF-8 character.
std::optional<char32_t> ReadCharacter(std::string_view text, std::size_t& at, std::string& error) {
    // A hex digit must follow "U+", so a plain "U" stays an ordinary character and "85=U" maps the
    // letter itself. The subtraction is unsigned, so `at` must not lie beyond the end of the text.
    if (text.size() - at >= 3 && (text[at] == 'U' || text[at] == 'u') && text[at + 1] == '+' &&
        HexDigit(text[at + 2]) >= 0) {
        const std::size_t start = at;
        at += 2;
        char32_t value = 0;
        int digits = 0;
        // Reads one digit more than is valid, so that a seventh digit is reported as a fault with
        // the whole number in the message. Seven hex digits are 28 bits and still fit the value.
        while (at < text.size() && HexDigit(text[at]) >= 0 && digits < 7) {
            value = value * 16 + static_cast<char32_t>(HexDigit(text[at]));
            ++at;
            ++digits;
        }
        if (digits > 6 || !IsScalar(value)) {
            error = Quoted(text.substr(start, at - start)) + " ist kein Unicode-Zeichen";
            return std::nullopt;
        }
        return value;
    }
    const std::optional<Utf8Character> next = NextUtf8(text, at);
    if (!next) {
        error = Quoted(text.substr(at)) + " ist " + kNotUtf8;
        return std::nullopt;
    }
    at += next->length;
    return next->codePoint;
}

// Pads to three digits because StringLiterals recognises a code only as exactly three digits
// between braces: code 34 becomes "{034}".
std::string Braces(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "{%03d}", code);
    return text;
}

} // namespace

std::string CodePointName(char32_t character) {
    char text[16];
    // Four digits are the minimum, not the limit: B0 gives "U+00B0" and 1F600 gives "U+1F600".
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

std::string CharacterName(char32_t character) {
    std::string name = CodePointName(character);
    // Private use and white space show as nothing.
    const bool privateUse = (character >= 0xE000 && character <= 0xF8FF) || character >= 0xF0000;
    const bool blank = character == U' ' || character == U'\u00A0' ||
                       (character >= 0x2000 && character <= 0x200F) || character == 0x3000;
    if (!IsControlCharacter(character) && !privateUse && !blank) {
        name += ' ';
        AppendUtf8(name, character);
    }
    return name;
}

// Walks the list with one position, `at`, that each step moves past what it has read. The first
// fault ends the parse, and maps read before it are dropped, so a result holds either maps or an
// error.
CodeMapsResult ParseCodeMaps(std::string_view list, int lastCode) {
    CodeMapsResult result;
    std::size_t at = 0;
    const auto fail = [&](std::string error) {
        result.maps.clear();
        result.error = std::move(error);
        return result;
    };
    while (at < list.size()) {
        const std::size_t itemStart = at;
        // The item up to the next comma serves only the messages; parsing itself runs on the whole
        // list. For a file name that contains a comma the quoted item is therefore shorter than
        // what is parsed.
        const std::size_t itemEnd = std::min(list.find(',', at), list.size());
        const std::string_view item = list.substr(itemStart, itemEnd - itemStart);
        const int first = ReadCode(list, at);
        // A single code is treated as a range of one, so everything below handles just one form.
        int last = first;
        if (first >= 0 && at < list.size() && list[at] == '-') {
            ++at;
            last = ReadCode(list, at);
        }
        if (first < 0 || last < 0 || at >= list.size() || list[at] != '=') {
            return fail(Quoted(item) + " ist keine Zuordnung CODE=ZEICHEN (etwa 127=° oder "
                                       "128=U+2192)");
        }
        ++at;
        if (last < first) {
            return fail(Quoted(item) + ": der Bereich " + std::to_string(first) + "-" +
                        std::to_string(last) + " läuft rückwärts");
        }
        // Checking both ends is enough, since the range is already known to run upwards. It also
        // bounds the number of maps one item can add.
        for (const int code : {first, last}) {
            if (code < 32 || code > lastCode) {
                return fail(Quoted(item) + ": Code " + std::to_string(code) +
                            " liegt nicht im Bereich 32.." + std::to_string(lastCode));
            }
        }
        // A comma straight after "=" counts as the separator, so mapping the comma itself takes
        // its number: "44=U+002C".
        if (at >= list.size() || list[at] == ',') {
            return fail(Quoted(item) + ": nach „=“ fehlt das Zeichen");
        }
        std::string error;
        const std::optional<char32_t> character = ReadCharacter(list, at, error);
        if (!character) {
            return fail(error);
        }
        if (IsControlCharacter(*character)) {
            return fail(Quoted(item) + ": " + CodePointName(*character) +
                        " ist ein Steuerzeichen und hat kein Bild");
        }
        std::string file;
        if (at < list.size() && list[at] == '@') {
            // The file name takes the rest of the list, commas included, so only the last item can
            // name a file. Moving to the end of the list ends the loop.
            file = std::string(list.substr(at + 1));
            at = list.size();
            if (file.empty()) {
                return fail(Quoted(item) + ": nach „@“ fehlt die Schriftdatei");
            }
        } else if (at < list.size() && list[at] != ',') {
            return fail(Quoted(item) + ": nach dem Zeichen steht mehr (ein Zeichen, oder U+XXXX)");
        }
        // Tests the last character of the range before any map is made: "128-130=U+10FFFE" would
        // end at 10FFFE + 2 = 110000 and is refused. The sum cannot overflow, as codes have at
        // most three digits.
        if (*character + static_cast<char32_t>(last - first) > kLastCodePoint) {
            return fail(Quoted(item) + ": die Zeichen reichen über U+10FFFF hinaus");
        }
        // Valid ends do not make a valid range: it can run into surrogates or control characters
        // on the way, so each character is tested. "128-129=U+D7FF" fails at its second one, D800.
        for (int code = first; code <= last; ++code) {
            const char32_t drawn = *character + static_cast<char32_t>(code - first);
            if (!IsScalar(drawn) || IsControlCharacter(drawn)) {
                return fail(Quoted(item) + ": " + CodePointName(drawn) +
                            " ist kein druckbares "
                            "Zeichen");
            }
            result.maps.push_back({code, drawn, file});
        }
        // The position can only be at the end or on a comma here, because the checks above refuse
        // anything else after the character.
        if (at < list.size()) {
            ++at; // the comma
            if (at == list.size()) {
                return fail("die Liste endet mit einem Komma");
            }
        }
    }
    // Only an empty list gets this far without a map, since every item that passes adds at least
    // one.
    if (result.maps.empty()) {
        return fail("die Liste der Zuordnungen ist leer");
    }
    // Sorting puts equal codes side by side, so comparing neighbours finds every duplicate,
    // including one between a range and a single code. A repeated code is refused even if both
    // maps name the same character.
    std::stable_sort(result.maps.begin(), result.maps.end(),
                     [](const CodeMap& a, const CodeMap& b) { return a.code < b.code; });
    for (std::size_t i = 1; i < result.maps.size(); ++i) {
        if (result.maps[i].code == result.maps[i - 1].code) {
            return fail("Code " + std::to_string(result.maps[i].code) + " ist zweimal zugeordnet");
        }
    }
    return result;
}

// Expects the maps in ascending order of code, as a run is only found between neighbours. Maps on
// 128, 129 and 130 with U+2460, U+2461 and U+2462 become "128-130=U+2460".
std::vector<std::string> CodeMapWords(const std::vector<CodeMap>& maps) {
    std::vector<std::string> words;
    std::string own;
    for (std::size_t i = 0; i < maps.size();) {
        std::size_t end = i + 1;
        // A run goes on only while the code and the character both rise by one and the file stays
        // the same; otherwise the range would parse back into different maps.
        while (end < maps.size() && maps[end].file == maps[i].file &&
               maps[end].code == maps[end - 1].code + 1 &&
               maps[end].character == maps[end - 1].character + 1) {
            ++end;
        }
        std::string item = std::to_string(maps[i].code);
        if (end - i > 1) {
            item += "-" + std::to_string(maps[end - 1].code);
        }
        item += "=" + CodePointName(maps[i].character);
        // Items without a file share one comma-separated word. An item with a file needs its own
        // word, because everything after "@" would be read as the file name.
        if (maps[i].file.empty()) {
            own += (own.empty() ? "" : ",") + item;
        } else {
            words.push_back(item + "@" + maps[i].file);
        }
        i = end;
    }
    if (!own.empty()) {
        words.insert(words.begin(), own);
    }
    return words;
}

std::string MappedComment(char32_t character, const CodePage& codePage) {
    std::string comment = CodePointName(character);
    const std::optional<unsigned char> byte = codePage.fromUnicode(character);
    // The character is appended as its single code page byte, not as UTF-8, so the result must not
    // be mixed into UTF-8 text. A space is left out, as it would only add a second blank.
    if (byte && codePage.isPrintable(*byte) && character != U' ') {
        comment += ' ';
        comment += static_cast<char>(*byte);
    }
    return comment;
}

std::optional<char32_t> MappedCharacterOfComment(std::string_view comment) {
    if (!comment.starts_with(" U+")) {
        return std::nullopt;
    }
    // Position 3 is the first digit after " U+". Stopping at 9 allows six digits, and the later
    // test for 7 demands at least four. For " U+00B0 x" reading stops at 7 with the value B0, and
    // the blank there is accepted.
    std::size_t at = 3;
    char32_t value = 0;
    while (at < comment.size() && at < 9 && HexDigit(comment[at]) >= 0 &&
           !(comment[at] >= 'a' && comment[at] <= 'f')) {
        value = value * 16 + static_cast<char32_t>(HexDigit(comment[at]));
        ++at;
    }
    if (at < 7 || (at < comment.size() && comment[at] != ' ') || !IsScalar(value) ||
        IsControlCharacter(value)) {
        return std::nullopt;
    }
    return value;
}

// The first map with the character wins, and the code page is asked only when there is none.
std::optional<int> CodeOfCharacter(char32_t character, const BascomFont& font,
                                   const CodePage& codePage) {
    for (const CodeMap& map : font.mapped) {
        if (map.character == character) {
            return map.code;
        }
    }
    const std::optional<unsigned char> byte = codePage.fromUnicode(character);
    if (!byte || !font.holds(*byte)) {
        return std::nullopt;
    }
    // A code mapped to another character no longer prints this one.
    const bool mappedAway = std::any_of(font.mapped.begin(), font.mapped.end(),
                                        [&](const CodeMap& map) { return map.code == *byte; });
    return mappedAway ? std::nullopt : std::optional<int>(*byte);
}

// Gives one literal for each line, so an empty line yields a pair of quotes with nothing between
// them.
std::vector<std::string> BascomStrings(std::string_view utf8, const BascomFont& font,
                                       const CodePage& codePage) {
    std::vector<std::string> strings;
    for (std::size_t lineAt = 0; lineAt < utf8.size();) {
        const std::string_view line = NextMemoLine(utf8, lineAt);
        std::string literal = "\"";
        for (std::size_t at = 0; at < line.size();) {
            const std::optional<Utf8Character> next = NextUtf8(line, at);
            if (!next) {
                // Steps over a single byte that starts no valid character, so the loop goes on and
                // can pick up the next valid one.
                ++at;
                continue;
            }
            at += next->length;
            const std::optional<int> code = CodeOfCharacter(next->codePoint, font, codePage);
            if (!code) {
                continue;
            }
            // A mapped code is written in braces even within printable ASCII: with → on 126 a
            // literal "~" would hide what is printed. The double quote becomes {034}, as it would
            // otherwise end the literal.
            const bool mapped = std::any_of(font.mapped.begin(), font.mapped.end(),
                                            [&](const CodeMap& map) { return map.code == *code; });
            if (!mapped && *code >= 32 && *code <= 126 && *code != '"') {
                literal += static_cast<char>(*code);
            } else {
                literal += Braces(*code);
            }
        }
        strings.push_back(literal + "\"");
    }
    return strings;
}

long long FlashBytes(int lastCode, int bands, int width) {
    // For codes up to 127, 2 bands and 8 columns this is 4 + 96 × 2 × 8 = 1540. A last code below
    // 32 leaves just the header. The cast comes first so that the product is computed in the wider
    // type.
    return 4 + static_cast<long long>(std::max(lastCode - 31, 0)) * bands * width;
}

std::optional<std::string> FlashBytesProblem(long long maxBytes, int lastCode, int bands,
                                             int width) {
    const long long bytes = FlashBytes(lastCode, bands, width);
    // A limit of zero or less means no limit. Returning for a last code below 32 also keeps the
    // divisor lastCode - 31 further down at 1 or more.
    if (maxBytes <= 0 || bytes <= maxBytes || lastCode < 32) {
        return std::nullopt;
    }
    const long long perCode = static_cast<long long>(bands) * width;
    std::string text = "Der Font braucht " + std::to_string(bytes) + " Bytes Flash (4 + " +
                       std::to_string(lastCode - 31) + " Zeichen × " + std::to_string(bands) +
                       " × " + std::to_string(width) + "), erlaubt sind höchstens " +
                       std::to_string(maxBytes) + ". ";
    // Whole codes that fit after the header. With 1000 bytes, 2 bands and 8 columns this is 996 /
    // 16 = 62, so the font could reach code 31 + 62 = 93.
    const long long fitting = perCode > 0 ? (maxBytes - 4) / perCode : 0;
    if (fitting < 1) {
        text += "Bei dieser Zeichenzelle (" + std::to_string(bands) + " × 8 Zeilen, " +
                std::to_string(width) + " Spalten) passt nicht einmal Code 32";
    } else {
        text += "Bei dieser Zeichenzelle (" + std::to_string(bands) + " × 8 Zeilen, " +
                std::to_string(width) + " Spalten) passt er bis Code " +
                std::to_string(std::min<long long>(31 + fitting, 255));
    }
    // The other way out: keep the last code and shrink the cell. With 1000 bytes and last code 127
    // this gives 996 / 96 = 10 bytes a code, which is 5 columns at 2 bands. The column advice is
    // left out when not even one column fits.
    const long long perCodeFitting = (maxBytes - 4) / (lastCode - 31);
    const long long widthFitting = perCodeFitting / bands;
    text += "; bis Code " + std::to_string(lastCode) + " passen höchstens " +
            std::to_string(perCodeFitting) + " Bytes je Zeichen";
    if (widthFitting >= 1) {
        text += ", bei " + std::to_string(bands) + " × 8 Zeilen also höchstens " +
                std::to_string(widthFitting) + " Spalten";
    }
    return text + ".";
}

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool HasNonAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// One character of the program, or a code written as {ddd} in a string literal.
struct ProgramItem {
    char32_t character = 0;
    int code = -1; // >= 0: a {ddd} code
};

// Ignores ASCII case in the text, so the word itself must be passed in capitals. It must stand
// alone: with "REM", neither "REMOTE" nor "XREM" matches.
bool StartsWord(const std::vector<char32_t>& text, std::size_t at, std::u32string_view word) {
    if (text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        char32_t c = text[at + i];
        if (c >= 'a' && c <= 'z') {
            c -= 'a' - 'A';
        }
        if (c != word[i]) {
            return false;
        }
    }
    const std::size_t after = at + word.size();
    const auto isNamePart = [](char32_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    };
    return (at == 0 || !isNamePart(text[at - 1])) &&
           (after == text.size() || !isNamePart(text[after]));
}

// The string literals of a BASCOM program: from a double quote to the next one or the
// line's end, outside the comments (from "'" or REM to the line's end).
std::vector<ProgramItem> StringLiterals(const std::vector<char32_t>& text) {
    std::vector<ProgramItem> items;
    bool inString = false;
    bool inComment = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t c = text[at];
        // A line end closes both states, so an unclosed quote cannot swallow the following lines.
        if (c == '\n' || c == '\r') {
            inString = inComment = false;
            continue;
        }
        if (inComment) {
            continue;
        }
        // Comment marks are looked for only outside strings, so an apostrophe or REM inside quotes
        // stays text.
        if (!inString) {
            if (c == '"') {
                inString = true;
            } else if (c == '\'' || StartsWord(text, at, U"REM")) {
                inComment = true;
            }
            continue;
        }
        if (c == '"') {
            inString = false;
            continue;
        }
        // The size test comes first because the digit test reads up to three places ahead. Exactly
        // three digits are needed: "{12}" is taken as four ordinary characters. Values up to 999
        // pass here, and PlanCharacters drops those outside 32..255.
        if (c == '{' && at + 4 < text.size() && text[at + 4] == '}' &&
            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                        text.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                        [](char32_t d) { return d >= '0' && d <= '9'; })) {
            items.push_back(
                {0, static_cast<int>((text[at + 1] - '0') * 100 + (text[at + 2] - '0') * 10 +
                                     (text[at + 3] - '0'))});
            // Skips four places and the loop's own step takes the fifth, so reading goes on after
            // the closing brace.
            at += 4;
            continue;
        }
        items.push_back({c, -1});
    }
    return items;
}

} // namespace

// Works in a fixed order: decode the text, pick the characters that count, sort them into needed,
// lacking and movable, then pack, and only then derive the last code and the blanks. The last two
// depend on the complete set of needed codes.
CharacterPlan PlanCharacters(const ProgramText& program, const CodePage& codePage,
                             const std::vector<CodeMap>& maps) {
    CharacterPlan plan;
    std::string_view bytes = program.bytes;
    const bool byteOrderMark = bytes.starts_with(kUtf8ByteOrderMark);
    if (byteOrderMark) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    }
    // Pure ASCII without a byte order mark goes through the code page, as does text with higher
    // bytes that are not valid UTF-8.
    plan.readAsUtf8 = byteOrderMark || (HasNonAscii(bytes) && IsValidUtf8(bytes));
    if (byteOrderMark && !IsValidUtf8(bytes)) {
        throw JobError(program.name + ": der Text beginnt mit der UTF-8-Kennung (BOM), ist aber " +
                       kNotUtf8 + ".");
    }
    std::vector<char32_t> text;
    if (plan.readAsUtf8) {
        for (std::size_t at = 0; at < bytes.size();) {
            // Dereferenced without a test because both ways to readAsUtf8 have established valid
            // UTF-8 by now: the detection itself, or the throw above for a text with a byte order
            // mark.
            const Utf8Character next = *NextUtf8(bytes, at);
            text.push_back(next.codePoint);
            at += next.length;
        }
    } else {
        for (const char byte : bytes) {
            // A byte the code page leaves undefined names no character.
            if (const std::optional<char32_t> c =
                    codePage.toUnicode(static_cast<unsigned char>(byte))) {
                text.push_back(*c);
            }
        }
    }
    std::vector<ProgramItem> items;
    if (program.basic) {
        items = StringLiterals(text);
    } else {
        for (const char32_t c : text) {
            items.push_back({c, -1});
        }
    }

    std::map<char32_t, int> mappedCode;
    // Code 32 is always needed, since the font starts there. The set is therefore never empty, and
    // its last element can be read below.
    std::set<int> needed{32};
    for (const CodeMap& map : maps) {
        mappedCode.emplace(map.character, map.code);
        // Codes of the given maps count as needed even if the text never uses them, which also
        // keeps the packing from reusing them.
        needed.insert(map.code);
    }
    std::set<char32_t> lacking;    // in no code of the code page
    std::set<char32_t> aboveAscii; // on a code above 127
    for (const ProgramItem& item : items) {
        if (item.code >= 0) {
            if (item.code >= 32 && item.code <= 255) {
                needed.insert(item.code);
            }
            continue;
        }
        if (IsControlCharacter(item.character)) {
            continue;
        }
        // A mapped character needs nothing more: its code is already in the needed set, and its
        // place in the code page must not be claimed as well.
        if (const auto found = mappedCode.find(item.character); found != mappedCode.end()) {
            continue;
        }
        const std::optional<unsigned char> byte = codePage.fromUnicode(item.character);
        if (!byte) {
            lacking.insert(item.character);
        } else if (program.pack && *byte > 127) {
            aboveAscii.insert(item.character);
        } else {
            needed.insert(*byte);
        }
    }
    if (!lacking.empty() && !program.pack) {
        std::string names;
        int named = 0;
        for (const char32_t c : lacking) {
            // Names at most eight characters, in order of code point, and then an ellipsis, to
            // keep the message readable.
            if (++named > 8) {
                names += ", …";
                break;
            }
            names += (names.empty() ? "" : ", ") + ("„" + CharacterName(c) + "“");
        }
        throw JobError(program.name + ": " +
                       (lacking.size() == 1 ? "das Zeichen " : "die Zeichen ") + names +
                       " gibt es in " + std::string(codePage.title()) + " nicht; --pack legt " +
                       (lacking.size() == 1 ? "es" : "sie") +
                       " auf freie Codes bis 127, --map auf Codes nach Wahl.");
    }
    if (program.pack) {
        // Those of the code page first, in its order, then the others by code point.
        std::vector<char32_t> moving(aboveAscii.begin(), aboveAscii.end());
        std::sort(moving.begin(), moving.end(), [&](char32_t a, char32_t b) {
            // The dereference holds because only characters with a code page byte were put into
            // aboveAscii.
            return *codePage.fromUnicode(a) < *codePage.fromUnicode(b);
        });
        moving.insert(moving.end(), lacking.begin(), lacking.end());
        std::vector<int> free;
        // Collects free codes from 127 downwards and stops once there are enough, which leaves the
        // low codes alone. Code 32 is not offered.
        for (int code = 127; code > 32 && free.size() < moving.size(); --code) {
            if (!needed.contains(code)) {
                free.push_back(code);
            }
        }
        if (free.size() < moving.size()) {
            throw JobError(program.name +
                           ": zum Packen fehlen freie Codes: " + std::to_string(moving.size()) +
                           " Zeichen brauchen einen Code bis 127, " + "frei sind nur " +
                           std::to_string(free.size()) + ".");
        }
        // Back to ascending order, so the characters keep their order on the new codes. With 126
        // and 127 free, ° from the code page gets 126 and a lacking → gets 127.
        std::reverse(free.begin(), free.end());
        for (std::size_t i = 0; i < moving.size(); ++i) {
            plan.packed.push_back({moving[i], free[i], Braces(free[i])});
            plan.maps.push_back({free[i], moving[i], std::string()});
            // Marks the new code as needed; otherwise it would be missing from the last code and
            // be listed as blank below.
            needed.insert(free[i]);
        }
    }
    plan.maps.insert(plan.maps.end(), maps.begin(), maps.end());
    std::sort(plan.maps.begin(), plan.maps.end(),
              [](const CodeMap& a, const CodeMap& b) { return a.code < b.code; });
    // The highest needed code decides the font's size. A {ddd} code or a given map above 127
    // raises it past 127 even when packing.
    plan.lastCode = *needed.rbegin();
    // Starts at 33 because 32 is always needed. With 32, 65 and 127 needed, codes 33 to 64 and 66
    // to 126 are drawn blank.
    for (int code = 33; code <= plan.lastCode; ++code) {
        if (!needed.contains(code)) {
            plan.blankCodes.push_back(code);
        }
    }
    return plan;
}

// Blank codes are added to those already set, while the last code and the maps are replaced. Maps
// in the settings therefore survive only if they were passed to PlanCharacters, which copies them
// into the plan.
void ApplyPlan(const CharacterPlan& plan, RunSettings& settings) {
    settings.to = plan.lastCode;
    std::vector<int> blanks = settings.blankCodes;
    blanks.insert(blanks.end(), plan.blankCodes.begin(), plan.blankCodes.end());
    std::sort(blanks.begin(), blanks.end());
    // Removes codes listed both in the settings and in the plan; std::unique drops only
    // neighbours, so the sort has to come first.
    blanks.erase(std::unique(blanks.begin(), blanks.end()), blanks.end());
    settings.blankCodes = std::move(blanks);
    settings.maps = plan.maps;
}

std::string PackedHint(const PackedCharacter& packed) {
    return "„" + CharacterName(packed.character) + "“ steht auf Code " +
           std::to_string(packed.code) + "; im Programm " + packed.written + " schreiben.";
}

} // namespace zw
