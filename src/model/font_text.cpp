#include "model/font_text.h"

#include <algorithm>
#include <vector>

namespace zw {

std::uint32_t BitsToInt(std::string_view bits) {
    std::uint32_t value = 0;
    for (char digit : bits) {
        // Digits beyond the 32nd shift the earliest ones out, as a 32-bit sum would drop them.
        value = (value << 1) | (digit == '1' ? 1U : 0U);
    }
    return value;
}

int BandCount(int height) {
    if (height <= 0) {
        return 0;
    }
    return height / 8 + (height % 8 != 0 ? 1 : 0);
}

std::string BuildHeaderLine(int height, int width) {
    const int bands = BandCount(height) & 0xFF;
    const int sizeField = (bands * width) & 0xFF;
    return ".db " + std::to_string(bands) + "," + std::to_string(width & 0xFF) + "," +
           std::to_string(sizeField) + ",0";
}

bool SizeFieldOverflows(int height, int width) {
    return BandCount(height) * width > 255;
}

namespace {

void appendValue(std::string& out, std::uint8_t value, ValueFormat format) {
    if (format == ValueFormat::Hex) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += '$';
        out += kDigits[value >> 4];
        out += kDigits[value & 0xF];
        return;
    }
    if (value >= 100) {
        out += static_cast<char>('0' + value / 100);
    }
    if (value >= 10) {
        out += static_cast<char>('0' + value / 10 % 10);
    }
    out += static_cast<char>('0' + value % 10);
}

} // namespace

std::string PackGlyphLine(const InkGrid& glyph, int height, int width, int code,
                          std::string_view comment, ValueFormat format) {
    std::string line = ".db ";
    const int bands = BandCount(height);
    if (bands == 0 || width <= 0) {
        return line;
    }
    line.reserve(4 + static_cast<std::size_t>(bands) * static_cast<std::size_t>(width) * 4 + 4);
    const int rows = std::min(height, glyph.height());
    const int columns = std::min(width, glyph.width());
    std::vector<std::uint8_t> values(static_cast<std::size_t>(width));
    for (int band = 0; band < bands; ++band) {
        // Gathered row by row: a row of the glyph is contiguous, a column is not.
        std::fill(values.begin(), values.end(), 0);
        for (int bit = 0; bit < 8; ++bit) {
            const int r = band * 8 + bit;
            if (r >= rows) {
                break;
            }
            const std::uint8_t* cells = glyph.row(r);
            for (int k = 0; k < columns; ++k) {
                values[static_cast<std::size_t>(k)] |= static_cast<std::uint8_t>(cells[k] << bit);
            }
        }
        for (int k = 0; k < width; ++k) {
            appendValue(line, values[static_cast<std::size_t>(k)], format);
            line += ',';
        }
    }
    line.back() = ' ';
    line += "; ";
    if (code != 40 && code != 41 && code != 95) {
        line += comment;
    }
    return line;
}

} // namespace zw
