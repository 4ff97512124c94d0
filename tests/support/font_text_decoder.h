#pragma once
// Reads a font text back into its header and one grid of bits per character, so
// tests can compare what was written with the glyphs it should describe.

#include "model/cell_grid.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zw::testing {

enum class ValueStyle { None, Decimal, Hex, Mixed };

struct DecodedGlyph {
    CellGrid bits{1, 1}; // bands x 8 rows, one column per value of a band
    int valueCount = 0;
    std::string comment; // what follows " ; "
    ValueStyle style = ValueStyle::None;
};

struct DecodedFont {
    std::string label;
    int bands = 0;
    int width = 0;
    int sizeField = 0;
    std::string headerLine;
    std::vector<DecodedGlyph> glyphs; // in the order of the lines
};

namespace detail {

inline std::uint32_t ParseValue(const std::string& text, ValueStyle& style) {
    auto fail = [&]() -> std::uint32_t { throw std::runtime_error("bad value \"" + text + "\""); };
    if (text.empty()) {
        return fail();
    }
    const bool hex = text[0] == '$';
    const std::string digits = hex ? text.substr(1) : text;
    if (hex && digits.size() != 2) {
        return fail();
    }
    if (!hex && digits.size() > 1 && digits[0] == '0') {
        return fail();
    }
    for (char ch : digits) {
        const bool ok =
            hex ? ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')) : (ch >= '0' && ch <= '9');
        if (!ok) {
            return fail();
        }
    }
    if (digits.empty() || digits.size() > 3) {
        return fail();
    }
    const ValueStyle mine = hex ? ValueStyle::Hex : ValueStyle::Decimal;
    style = style == ValueStyle::None || style == mine ? mine : ValueStyle::Mixed;
    const std::uint32_t value =
        static_cast<std::uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
    if (value > 255) {
        return fail();
    }
    return value;
}

inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

} // namespace detail

// Throws std::runtime_error naming the first line that does not have the format.
inline DecodedFont DecodeFontText(const std::vector<std::string>& lines) {
    auto fail = [](const std::string& why) { throw std::runtime_error(why); };
    if (lines.size() < 4) {
        fail("fewer than four lines");
    }
    DecodedFont font;
    if (lines[0].empty() || lines[0].back() != ':') {
        fail("label line \"" + lines[0] + "\"");
    }
    font.label = lines[0].substr(0, lines[0].size() - 1);
    if (lines[1] != "$asm" || lines.back() != "$end asm") {
        fail("missing $asm / $end asm");
    }
    font.headerLine = lines[2];
    if (lines[2].rfind(".db ", 0) != 0) {
        fail("header \"" + lines[2] + "\"");
    }
    const std::vector<std::string> header = detail::Split(lines[2].substr(4), ',');
    if (header.size() != 4 || header[3] != "0") {
        fail("header \"" + lines[2] + "\"");
    }
    ValueStyle headerStyle = ValueStyle::None;
    font.bands = static_cast<int>(detail::ParseValue(header[0], headerStyle));
    font.width = static_cast<int>(detail::ParseValue(header[1], headerStyle));
    font.sizeField = static_cast<int>(detail::ParseValue(header[2], headerStyle));
    if (headerStyle != ValueStyle::Decimal) {
        fail("header not decimal \"" + lines[2] + "\"");
    }

    for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind(".db ", 0) != 0) {
            fail("line \"" + line + "\"");
        }
        DecodedGlyph glyph;
        const std::size_t separator = line.find(" ; ", 4);
        if (separator == std::string::npos) {
            if (font.bands != 0 || line != ".db ") {
                fail("line without \" ; \": \"" + line + "\"");
            }
            font.glyphs.push_back(glyph);
            continue;
        }
        glyph.comment = line.substr(separator + 3);
        const std::vector<std::string> texts = detail::Split(line.substr(4, separator - 4), ',');
        glyph.valueCount = static_cast<int>(texts.size());
        if (font.bands == 0 || glyph.valueCount % font.bands != 0) {
            fail("value count does not fill the bands: \"" + line + "\"");
        }
        const int columns = glyph.valueCount / font.bands;
        glyph.bits = CellGrid(columns, font.bands * 8);
        for (int k = 0; k < glyph.valueCount; ++k) {
            const std::uint32_t value =
                detail::ParseValue(texts[static_cast<std::size_t>(k)], glyph.style);
            const int band = k / columns;
            const int column = k % columns;
            for (int bit = 0; bit < 8; ++bit) {
                if ((value >> bit) & 1U) {
                    glyph.bits.setCell(column, band * 8 + bit, "*");
                }
            }
        }
        font.glyphs.push_back(std::move(glyph));
    }
    return font;
}

} // namespace zw::testing
