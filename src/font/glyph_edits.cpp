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

// How the values of a line are written, taken from the values it holds.
struct ValueStyle {
    DbBase base = DbBase::Decimal;
    std::string prefix;
    bool lowerCase = false;
    std::size_t padTo = 0; // digits a value is padded to with leading zeros

    std::string format(int value) const {
        static constexpr char kUpper[] = "0123456789ABCDEF";
        static constexpr char kLower[] = "0123456789abcdef";
        const char* digitSet = lowerCase ? kLower : kUpper;
        const int radix = base == DbBase::Decimal ? 10 : 16;
        std::string digits;
        do {
            digits.push_back(digitSet[value % radix]);
            value /= radix;
        } while (value > 0);
        while (digits.size() < padTo) {
            digits.push_back('0');
        }
        std::reverse(digits.begin(), digits.end());
        return prefix + digits;
    }
};

ValueStyle StyleOf(const std::vector<DbValue>& tokens) {
    ValueStyle style;
    if (tokens.empty()) {
        return style;
    }
    style.base = tokens.front().base;
    style.prefix = std::string(tokens.front().prefix);
    bool caseSeen = false;
    for (const DbValue& token : tokens) {
        if (token.base != style.base) {
            continue;
        }
        if (token.digits.size() > 1 && token.digits.front() == '0') {
            style.padTo = std::max(style.padTo, token.digits.size());
        }
        for (const char c : token.digits) {
            if (!caseSeen && std::isalpha(static_cast<unsigned char>(c)) != 0) {
                style.lowerCase = std::islower(static_cast<unsigned char>(c)) != 0;
                caseSeen = true;
            }
        }
    }
    return style;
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
    const ValueStyle style = StyleOf(tokens);
    std::string line(oldLine.substr(0, valuesBegin));
    line.reserve(oldLine.size() + static_cast<std::size_t>(values) * 2);
    const std::vector<std::uint8_t> packed = GlyphValues(glyph, 8 * bands, width);
    for (std::size_t k = 0; k < packed.size(); ++k) {
        if (k != 0) {
            line += separator;
        }
        line += style.format(packed[k]);
    }
    line += oldLine.substr(valuesEnd);
    return line;
}

} // namespace zw
