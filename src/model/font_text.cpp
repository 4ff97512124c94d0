#include "model/font_text.h"

#include "model/char_tables.h"

#include <algorithm>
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

// One band of the glyph as `width` bytes, top row in bit 0; cells outside `rows` and
// `columns` read as blank. Gathered row by row: a row of the glyph is contiguous, a
// column is not.
void GatherBand(const InkGrid& glyph, int b, int rows, int columns, std::uint8_t* band, int width) {
    std::fill(band, band + width, 0);
    for (int bit = 0; bit < 8 && b * 8 + bit < rows; ++bit) {
        const std::uint8_t* cells = glyph.row(b * 8 + bit);
        int k = 0;
        // Eight columns at a time: a cell is 0 or 1, so shifted by less than eight it
        // stays inside its own byte of the word.
        for (; k + 8 <= columns; k += 8) {
            std::uint64_t values = 0;
            std::uint64_t ink = 0;
            std::memcpy(&values, band + k, 8);
            std::memcpy(&ink, cells + k, 8);
            values |= ink << bit;
            std::memcpy(band + k, &values, 8);
        }
        for (; k < columns; ++k) {
            band[k] |= static_cast<std::uint8_t>(cells[k] << bit);
        }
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
    for (int b = 0; b < bands; ++b) {
        GatherBand(glyph, b, rows, columns, values.data() + static_cast<std::size_t>(b) * width,
                   width);
    }
    return values;
}

std::string GlyphComment(int drawnCode, const CodePage& codePage) {
    return codePage.isPrintable(static_cast<unsigned char>(drawnCode)) ? OneCharText(drawnCode)
                                                                       : std::string();
}

std::string PackGlyphLine(const InkGrid& glyph, int height, int width, int code,
                          std::string_view comment, ValueFormat format) {
    std::string line = ".db ";
    const int bands = BandCount(height);
    if (bands == 0 || width <= 0) {
        return line;
    }
    const int rows = std::min(height, glyph.height());
    const int columns = std::min(width, glyph.width());
    const auto values = static_cast<std::size_t>(bands) * static_cast<std::size_t>(width);
    // Room for every value with its comma (the last one copied whole), then " ; " and the
    // comment; cut to size below.
    const auto widest = static_cast<std::size_t>(WidestValueLength(RowOf(format))) + 1;
    line.resize(4 + values * widest + ValueTexts::kRoom + 3 + comment.size());
    char* out = line.data() + 4;
    const ValueTexts& texts = TextsFor(format);
    std::vector<std::uint8_t> band(static_cast<std::size_t>(width));
    for (int b = 0; b < bands; ++b) {
        GatherBand(glyph, b, rows, columns, band.data(), width);
        for (const std::uint8_t value : band) {
            std::memcpy(out, texts.text[value], ValueTexts::kRoom);
            out += texts.length[value];
        }
    }
    out[-1] = ' ';
    *out++ = ';';
    *out++ = ' ';
    if (code != 40 && code != 41 && code != 95) {
        out = std::copy(comment.begin(), comment.end(), out);
    }
    line.resize(static_cast<std::size_t>(out - line.data()));
    // A font keeps all its lines at once; at the room reserved above, nearly half of
    // each would be unused memory.
    line.shrink_to_fit();
    return line;
}

} // namespace zw
