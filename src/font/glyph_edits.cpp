#include "font/glyph_edits.h"

#include "font/bascom_font.h"
#include "model/font_text.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace zw {

void ApplyGlyphEdit(InkGrid& glyph, GlyphEdit edit) {
    const int width = glyph.width();
    const int height = glyph.height();
    InkGrid result(width, height);
    // Where the cell (c, r) of the result comes from.
    int dc = 0;
    int dr = 0;
    switch (edit) {
    case GlyphEdit::Clear:
        glyph.clear();
        return;
    case GlyphEdit::Invert:
        for (int r = 0; r < height; ++r) {
            std::uint8_t* cells = glyph.row(r);
            for (int c = 0; c < width; ++c) {
                cells[c] = cells[c] != 0 ? 0 : 1;
            }
        }
        return;
    case GlyphEdit::ShiftUp:
        dr = 1;
        break;
    case GlyphEdit::ShiftDown:
        dr = -1;
        break;
    case GlyphEdit::ShiftLeft:
        dc = 1;
        break;
    case GlyphEdit::ShiftRight:
        dc = -1;
        break;
    }
    // Cells read from outside the glyph are blank: that is the line coming in.
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            result.set(c, r, glyph.ink(c + dc, r + dr));
        }
    }
    glyph = std::move(result);
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// How the values of a line are spelled, taken from the values it holds: the notation
// and prefix of the first, the case of the first letter digit and the widest padding
// among values of that notation.
ValueSpelling SpellingOfLine(const std::vector<DbValue>& tokens) {
    ValueSpelling spelling;
    if (tokens.empty()) {
        return spelling;
    }
    spelling.format = tokens.front().format;
    spelling.prefix = std::string(tokens.front().prefix);
    bool caseSeen = false;
    for (const DbValue& token : tokens) {
        if (token.format != spelling.format) {
            continue;
        }
        if (token.digits.size() > 1 && token.digits.front() == '0') {
            spelling.digits = std::max(spelling.digits, token.digits.size());
        }
        for (const char c : token.digits) {
            if (!caseSeen && std::isalpha(static_cast<unsigned char>(c)) != 0) {
                spelling.lowerCase = std::islower(static_cast<unsigned char>(c)) != 0;
                caseSeen = true;
            }
        }
    }
    return spelling;
}

} // namespace

std::string RewriteGlyphLine(std::string_view oldLine, const InkGrid& glyph, int bands, int width) {
    const std::optional<DbLine> parts = SplitDbLine(oldLine);
    if (!parts) {
        throw std::invalid_argument("not a .db line");
    }
    const std::size_t valuesBegin = parts->valuesBegin;

    // The values and what stands between the first two of them.
    std::vector<DbValue> tokens;
    std::string_view separator = ",";
    std::size_t valuesEnd = valuesBegin;
    std::size_t at = valuesBegin;
    while (const std::optional<DbValue> token = ReadDbValue(oldLine, at)) {
        if (tokens.size() == 1) {
            separator = oldLine.substr(tokens.front().end, token->begin - tokens.front().end);
        }
        tokens.push_back(*token);
        valuesEnd = token->end;
        std::size_t next = token->end;
        while (next < oldLine.size() && IsBlank(oldLine[next])) {
            ++next;
        }
        if (next >= oldLine.size() || oldLine[next] != ',') {
            break;
        }
        ++next;
        while (next < oldLine.size() && IsBlank(oldLine[next])) {
            ++next;
        }
        at = next;
    }

    const int values = std::max(bands, 0) * std::max(width, 0);
    if (values == 0) {
        // Nothing to write: a line of a font without columns has no values to replace.
        return std::string(oldLine);
    }
    const ValueSpelling spelling = SpellingOfLine(tokens);
    std::string line(oldLine.substr(0, valuesBegin));
    line.reserve(oldLine.size() + static_cast<std::size_t>(values) * 2);
    const std::vector<std::uint8_t> packed = GlyphValues(glyph, 8 * bands, width);
    for (std::size_t k = 0; k < packed.size(); ++k) {
        if (k != 0) {
            line += separator;
        }
        AppendValue(line, packed[k], spelling);
    }
    line += oldLine.substr(valuesEnd);
    return line;
}

} // namespace zw
