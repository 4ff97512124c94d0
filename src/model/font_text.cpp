#include "model/font_text.h"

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

void appendValue(std::string& out, std::uint32_t value, ValueFormat format) {
    if (format == ValueFormat::Hex) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += '$';
        if (value > 0xFF) {
            out += std::to_string(value); // cannot happen: a band is at most 8 rows
            return;
        }
        out += kDigits[value >> 4];
        out += kDigits[value & 0xF];
    } else {
        char digits[10];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0) {
            out += digits[--n];
        }
    }
}

} // namespace

std::string PackGlyphLine(const CellGrid& glyph, int bandCount, int code, std::string_view comment,
                          ValueFormat format) {
    std::string line = ".db ";
    line.reserve(
        4 + static_cast<std::size_t>(bandCount) * static_cast<std::size_t>(glyph.colCount()) * 4 +
        4);
    const int lastRow = glyph.rowCount() - 1;
    const int columns = glyph.colCount();
    for (int band = 1; band <= bandCount; ++band) {
        const int firstRow = 8 * (band - 1);
        // The last band stops at the glyph's last row, but never reads more than
        // 8 rows: a value is one byte.
        int bandLastRow = 8 * band - 1;
        if (band == bandCount && lastRow < bandLastRow) {
            bandLastRow = lastRow;
        }
        for (int k = 0; k < columns; ++k) {
            // The same value BitsToInt gives for the band's digits read bottom row
            // first, without building the digit text for every byte.
            std::uint32_t value = 0;
            for (int r = bandLastRow; r >= firstRow; --r) {
                value = (value << 1) | (glyph.isInk(k, r) ? 1U : 0U);
            }
            appendValue(line, value, format);
            if (band == bandCount && k == columns - 1) {
                line += " ; ";
                if (code != 40 && code != 41 && code != 95) {
                    line += comment;
                }
            } else {
                line += ',';
            }
        }
    }
    return line;
}

} // namespace zw
