#pragma once
// A TrueType collection (.ttc) written by a test from single TrueType files, so that
// faces of a collection can be tested on the DejaVu fonts: each file is copied whole
// behind the collection header and its table offsets moved by where it now starts.
// FreeType checks no table checksums. Such a file can also be installed for the test
// process alone.

#include "support/file_bytes.h"
#include "support/installed_font.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zw::testing {

inline std::uint32_t BigEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        value =
            (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

inline void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>(value >> (24 - 8 * i));
    }
}

// The collection of the given TrueType files' bytes, face i being file i.
inline std::string TrueTypeCollection(const std::vector<std::string>& fonts) {
    std::string collection = "ttcf";
    collection += std::string("\x00\x01\x00\x00", 4);
    collection += std::string(4 + 4 * fonts.size(), '\0');
    PutBigEndian32(collection, 8, static_cast<std::uint32_t>(fonts.size()));
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        collection.resize((collection.size() + 3) & ~std::size_t{3}, '\0');
        const std::size_t start = collection.size();
        PutBigEndian32(collection, 12 + 4 * i, static_cast<std::uint32_t>(start));
        collection += fonts[i];
        const std::uint32_t tables = BigEndian(fonts[i], 4, 2);
        for (std::uint32_t t = 0; t < tables; ++t) {
            const std::size_t offset = start + 12 + 16 * t + 8;
            PutBigEndian32(collection, offset,
                           BigEndian(collection, offset, 4) + static_cast<std::uint32_t>(start));
        }
    }
    return collection;
}

// The font with every `from` in its name table (as ASCII and as UTF-16) replaced by
// `to` of the same length, so that it carries family names no installed font has.
inline std::string Renamed(std::string font, const std::string& from, const std::string& to) {
    if (from.size() != to.size()) {
        throw std::invalid_argument("a renamed name keeps its length");
    }
    const auto wide = [](const std::string& text) {
        std::string utf16;
        for (const char ch : text) {
            utf16 += '\0';
            utf16 += ch;
        }
        return utf16;
    };
    const std::uint32_t tables = BigEndian(font, 4, 2);
    for (std::uint32_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + 16 * t;
        if (font.compare(record, 4, "name") != 0) {
            continue;
        }
        const std::size_t begin = BigEndian(font, record + 8, 4);
        const std::size_t end = begin + BigEndian(font, record + 12, 4);
        for (const auto& [old, replacement] : {std::pair{from, to}, {wide(from), wide(to)}}) {
            for (std::size_t at = font.find(old, begin); at != std::string::npos && at < end;
                 at = font.find(old, at + old.size())) {
                font.replace(at, old.size(), replacement);
            }
        }
    }
    return font;
}

} // namespace zw::testing
