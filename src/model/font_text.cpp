#include "model/font_text.h"

#include "model/char_tables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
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

std::string BuildHeaderLine(int height, int width, int spacing) {
    const int bands = BandCount(height) & 0xFF;
    const int sizeField = (bands * width) & 0xFF;
    return ".db " + std::to_string(bands) + "," + std::to_string(width & 0xFF) + "," +
           std::to_string(sizeField) + "," + std::to_string(spacing & 0xFF);
}

bool SizeFieldOverflows(int height, int width) {
    return BandCount(height) * width > 255;
}

std::string SizeFieldOverflowWarning(int bands, int width) {
    return "Ein Zeichen belegt " + std::to_string(bands) + " × " + std::to_string(width) + " = " +
           std::to_string(bands * width) +
           " Bytes, das Größenfeld der Kopfzeile fasst aber höchstens 255. BASCOM findet die "
           "Zeichen dieses Fonts nicht; bitte die Zeichenzelle verkleinern.";
}

namespace {

// Every byte value as text with its comma, in one format: a line of a large font holds
// thousands of values, and copying prepared characters is far cheaper than working out
// the digits each time.
struct ValueTexts {
    // Room for the widest value of any notation with its comma; a value is copied whole,
    // whatever its length, and the next one overwrites what is beyond it.
    static constexpr std::size_t kRoom = 8;
    char text[256][kRoom];
    std::uint8_t length[256];
    // Eight blank values one after the other, each with its comma.
    char blank[8 * kRoom];
    std::uint8_t blankLength = 0;

    explicit ValueTexts(ValueFormat format) {
        const ValueSpelling spelling = SpellingOf(format);
        std::string value;
        for (int code = 0; code < 256; ++code) {
            value.clear();
            AppendValue(value, code, spelling);
            value += ',';
            std::fill(std::begin(text[code]), std::end(text[code]), '\0');
            std::copy(value.begin(), value.end(), text[code]);
            length[code] = static_cast<std::uint8_t>(value.size());
        }
        std::fill(std::begin(blank), std::end(blank), '\0');
        for (int i = 0; i < 8; ++i) {
            std::copy_n(text[0], length[0], blank + blankLength);
            blankLength = static_cast<std::uint8_t>(blankLength + length[0]);
        }
    }
};

constexpr bool EveryValueFitsItsRoom() {
    for (const ValueFormatRow& row : kValueFormats) {
        if (static_cast<std::size_t>(WidestValueLength(row)) + 1 > ValueTexts::kRoom) {
            return false;
        }
    }
    return true;
}
static_assert(EveryValueFitsItsRoom(), "a value with its comma must fit ValueTexts::kRoom");

const ValueTexts& TextsFor(ValueFormat format) {
    // One for each format, in the order of their numbers.
    static const std::vector<ValueTexts> texts = [] {
        std::vector<ValueTexts> all;
        for (std::size_t i = 0; i < std::size(kValueFormats); ++i) {
            all.emplace_back(static_cast<ValueFormat>(i));
        }
        return all;
    }();
    return texts.at(static_cast<std::size_t>(format));
}

// Eight bytes, the first in the low byte of the word.
std::uint64_t LoadLowFirst(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// Calls put(word, count) for band b of the glyph, `width` values left to right in words
// of eight: value i of a word in its byte i (from the low one), the band's top row in bit
// 0; `count` is 8 but for the last word of a band. Cells outside `rows` and `columns`
// read as blank. A cell is 0 or 1, so a row shifted by less than eight stays inside its
// own byte of the word, and a band's eight rows make eight values in one word.
template <typename Put>
void ForBandWords(const InkGrid& glyph, int b, int rows, int columns, int width, Put put) {
    const int top = b * 8;
    const int count = std::clamp(rows - top, 0, 8);
    const std::uint8_t* row[8] = {};
    for (int bit = 0; bit < count; ++bit) {
        row[bit] = glyph.row(top + bit);
    }
    int k = 0;
    if (count == 8) {
        for (; k + 8 <= columns; k += 8) {
            put(LoadLowFirst(row[0] + k) | LoadLowFirst(row[1] + k) << 1 |
                    LoadLowFirst(row[2] + k) << 2 | LoadLowFirst(row[3] + k) << 3 |
                    LoadLowFirst(row[4] + k) << 4 | LoadLowFirst(row[5] + k) << 5 |
                    LoadLowFirst(row[6] + k) << 6 | LoadLowFirst(row[7] + k) << 7,
                8);
        }
    } else {
        for (; k + 8 <= columns; k += 8) {
            std::uint64_t word = 0;
            for (int bit = 0; bit < count; ++bit) {
                word |= LoadLowFirst(row[bit] + k) << bit;
            }
            put(word, 8);
        }
    }
    if (k < columns) {
        // The last columns of the glyph, and blank ones after them up to eight values.
        std::uint64_t word = 0;
        const auto lastRowEnd =
            static_cast<std::size_t>(top + count) * static_cast<std::size_t>(glyph.width());
        if (count > 0 &&
            lastRowEnd - static_cast<std::size_t>(glyph.width() - k) + 8 <= glyph.cells().size()) {
            // Eight cells of each row still lie inside the grid: what is read past the
            // last column (the next row's cells) is masked off.
            for (int bit = 0; bit < count; ++bit) {
                word |= LoadLowFirst(row[bit] + k) << bit;
            }
            word &= ~std::uint64_t{0} >> (8 * (8 - (columns - k)));
        } else {
            for (int c = k; c < columns; ++c) {
                std::uint64_t value = 0;
                for (int bit = 0; bit < count; ++bit) {
                    value |= static_cast<std::uint64_t>(row[bit][c]) << bit;
                }
                word |= value << (8 * (c - k));
            }
        }
        const int values = std::min(8, width - k);
        put(word, values);
        k += values;
    }
    for (; k < width; k += 8) {
        put(0, std::min(8, width - k));
    }
}

} // namespace

std::vector<std::uint8_t> GlyphValues(const InkGrid& glyph, int height, int width) {
    const int bands = BandCount(height);
    if (bands <= 0 || width <= 0) {
        return {};
    }
    const int rows = std::min(height, glyph.height());
    const int columns = std::min(width, glyph.width());
    std::vector<std::uint8_t> values(static_cast<std::size_t>(bands) *
                                     static_cast<std::size_t>(width));
    std::uint8_t* out = values.data();
    for (int b = 0; b < bands; ++b) {
        ForBandWords(glyph, b, rows, columns, width, [&](std::uint64_t word, int count) {
            for (int i = 0; i < count; ++i) {
                *out++ = static_cast<std::uint8_t>(word >> (8 * i));
            }
        });
    }
    return values;
}

std::string GlyphComment(int drawnCode, const CodePage& codePage) {
    return codePage.isPrintable(static_cast<unsigned char>(drawnCode)) ? OneCharText(drawnCode)
                                                                       : std::string();
}

std::string PackGlyphLine(const InkGrid& glyph, int height, int width, int code,
                          std::string_view comment, ValueFormat format) {
    const int bands = BandCount(height);
    if (bands == 0 || width <= 0) {
        return ".db ";
    }
    const int rows = std::min(height, glyph.height());
    const int columns = std::min(width, glyph.width());
    const auto values = static_cast<std::size_t>(bands) * static_cast<std::size_t>(width);
    // Room for ".db ", every value with its comma, eight blank ones copied whole, then
    // " ; " and the comment. The line is made in room kept from line to line and copied
    // out at its length: a string of this room would be cleared first, and then cut to
    // size by a second copy.
    const auto widest = static_cast<std::size_t>(WidestValueLength(RowOf(format))) + 1;
    thread_local std::vector<char> room;
    const std::size_t needed = 4 + values * widest + sizeof(ValueTexts::blank) + 3 + comment.size();
    if (room.size() < needed) {
        room.resize(needed);
    }
    char* const begin = room.data();
    char* out = std::copy_n(".db ", 4, begin);
    const ValueTexts& texts = TextsFor(format);
    const auto put = [&](std::uint64_t word, int count) {
        if (word == 0 && count == 8) {
            // Most of a large glyph is blank. Copied in a size known here, the shorter one
            // where it does (decimal).
            if (texts.blankLength <= 16) {
                std::memcpy(out, texts.blank, 16);
            } else {
                std::memcpy(out, texts.blank, sizeof(texts.blank));
            }
            out += texts.blankLength;
            return;
        }
        for (int i = 0; i < count; ++i) {
            const auto value = static_cast<std::uint8_t>(word >> (8 * i));
            std::memcpy(out, texts.text[value], ValueTexts::kRoom);
            out += texts.length[value];
        }
    };
    for (int b = 0; b < bands; ++b) {
        ForBandWords(glyph, b, rows, columns, width, put);
    }
    out[-1] = ' ';
    *out++ = ';';
    *out++ = ' ';
    if (code != 40 && code != 41 && code != 95) {
        out = std::copy(comment.begin(), comment.end(), out);
    }
    return std::string(begin, out);
}

} // namespace zw
