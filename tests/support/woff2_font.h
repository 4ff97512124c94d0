#pragma once
// A WOFF2 file written by a test from a TrueType file, so that the web page's FreeType
// can be checked to read the format as the desktop's does: every table as it is (the
// "null transform", glyf and loca included), all of them compressed together with
// Brotli, as the WOFF2 format allows.

#include "support/font_collection.h"

#include <brotli/encode.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zw::testing {

inline void AppendBigEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = size - 1; i >= 0; --i) {
        bytes += static_cast<char>(value >> (8 * i));
    }
}

// WOFF2's variable-length number: 7 bits a byte, the high bit set on all but the last.
inline void AppendBase128(std::string& bytes, std::uint32_t value) {
    std::string digits(1, static_cast<char>(value & 0x7F));
    for (value >>= 7; value != 0; value >>= 7) {
        digits.insert(digits.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    }
    bytes += digits;
}

inline std::string Woff2Font(const std::string& font) {
    struct Table {
        std::string tag;
        std::string data;
    };
    std::vector<Table> tables;
    const std::uint32_t count = BigEndian(font, 4, 2);
    for (std::uint32_t t = 0; t < count; ++t) {
        const std::size_t record = 12 + 16 * t;
        tables.push_back({font.substr(record, 4), font.substr(BigEndian(font, record + 8, 4),
                                                              BigEndian(font, record + 12, 4))});
    }
    std::string stream;
    std::string directory;
    std::uint32_t sfntSize = 12 + 16 * count;
    for (const Table& table : tables) {
        // Tag 10 and 11 are glyf and loca, whose transform 3 is none; any other table
        // names its tag (63) and takes transform 0, none either.
        if (table.tag == "glyf" || table.tag == "loca") {
            directory += static_cast<char>((table.tag == "glyf" ? 10 : 11) | (3 << 6));
        } else {
            directory += static_cast<char>(63);
            directory += table.tag;
        }
        AppendBase128(directory, static_cast<std::uint32_t>(table.data.size()));
        stream += table.data;
        sfntSize += (static_cast<std::uint32_t>(table.data.size()) + 3) & ~3u;
    }
    std::string compressed(BrotliEncoderMaxCompressedSize(stream.size()), '\0');
    std::size_t compressedSize = compressed.size();
    if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_FONT,
                               stream.size(), reinterpret_cast<const std::uint8_t*>(stream.data()),
                               &compressedSize,
                               reinterpret_cast<std::uint8_t*>(compressed.data()))) {
        throw std::runtime_error("Brotli compressed nothing");
    }
    compressed.resize(compressedSize);
    const std::size_t length = (48 + directory.size() + compressed.size() + 3) & ~std::size_t{3};
    std::string woff2 = "wOF2";
    woff2 += font.substr(0, 4); // the flavour: TrueType outlines
    AppendBigEndian(woff2, static_cast<std::uint32_t>(length), 4);
    AppendBigEndian(woff2, count, 2);
    AppendBigEndian(woff2, 0, 2);
    AppendBigEndian(woff2, sfntSize, 4);
    AppendBigEndian(woff2, static_cast<std::uint32_t>(compressed.size()), 4);
    AppendBigEndian(woff2, 1, 2); // version 1.0
    AppendBigEndian(woff2, 0, 2);
    woff2 += std::string(20, '\0'); // no metadata, no private data
    woff2 += directory;
    woff2 += compressed;
    woff2.resize(length, '\0');
    return woff2;
}

} // namespace zw::testing
