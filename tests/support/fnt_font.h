#pragma once
// A test's bitmap font as a Windows font resource (.fnt, version 2.0), the format of
// Windows' .fon files, which FreeType reads as it reads them: one strike, the glyphs of
// a BdfFont at byte codes of the font's own character set (ANSI).

#include "support/bdf_font.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

namespace zw::testing {

inline std::string FntBytes(const BdfFont& font) {
    std::map<unsigned, const BdfGlyph*> glyphs;
    for (const BdfGlyph& glyph : font.glyphs) {
        glyphs[static_cast<unsigned>(glyph.code)] = &glyph;
    }
    const unsigned first = glyphs.begin()->first;
    const unsigned last = glyphs.rbegin()->first;
    const int height = font.ascent + font.descent;
    std::size_t widest = 1;
    for (const BdfGlyph& glyph : font.glyphs) {
        widest = std::max(widest, glyph.rows.empty() ? 0 : glyph.rows.front().size());
    }
    constexpr std::size_t kHeader = 118;
    const std::size_t count = last - first + 2; // and the sentinel entry
    const std::size_t table = kHeader;
    std::size_t bits = table + 4 * count;
    std::string bitmaps;
    std::string entries;
    const auto put16 = [](std::string& out, unsigned value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>((value >> 8) & 0xFF);
    };
    const auto put32 = [&](std::string& out, std::uint32_t value) {
        put16(out, value & 0xFFFF);
        put16(out, value >> 16);
    };
    for (unsigned code = first; code <= last + 1; ++code) {
        const auto found = glyphs.find(code);
        const BdfGlyph* glyph = found != glyphs.end() ? found->second : glyphs.begin()->second;
        const std::size_t width = glyph->rows.empty() ? 0 : glyph->rows.front().size();
        put16(entries, static_cast<unsigned>(width));
        put16(entries, static_cast<unsigned>(bits + bitmaps.size()));
        // Column by column of eight pixels, each row a byte.
        for (std::size_t column = 0; column < (width + 7) / 8; ++column) {
            for (int row = 0; row < height; ++row) {
                unsigned byte = 0;
                for (std::size_t bit = 0; bit < 8; ++bit) {
                    const std::size_t x = column * 8 + bit;
                    if (x < width && glyph->rows[static_cast<std::size_t>(row)][x] == '#') {
                        byte |= 0x80u >> bit;
                    }
                }
                bitmaps += static_cast<char>(byte);
            }
        }
    }
    const std::size_t faceName = bits + bitmaps.size();
    const std::size_t size = faceName + font.family.size() + 1;
    std::string header;
    put16(header, 0x0200);                                          // dfVersion
    put32(header, static_cast<std::uint32_t>(size));                // dfSize
    header += std::string(60, '\0');                                // dfCopyright
    put16(header, 0);                                               // dfType: raster
    put16(header, static_cast<unsigned>(font.pixelSize * 72 / 96)); // dfPoints
    put16(header, 96);                                              // dfVertRes
    put16(header, 96);                                              // dfHorizRes
    put16(header, static_cast<unsigned>(font.ascent));              // dfAscent
    put16(header, 0);                                               // dfInternalLeading
    put16(header, 0);                                               // dfExternalLeading
    header += static_cast<char>(font.italic ? 1 : 0);               // dfItalic
    header += '\0';                                                 // dfUnderline
    header += '\0';                                                 // dfStrikeOut
    put16(header, font.bold ? 700 : 400);                           // dfWeight
    header += '\0';                                                 // dfCharSet: ANSI
    put16(header, 0);                                               // dfPixWidth: proportional
    put16(header, static_cast<unsigned>(height));                   // dfPixHeight
    header += '\x20';                                               // dfPitchAndFamily
    put16(header, static_cast<unsigned>(widest));                   // dfAvgWidth
    put16(header, static_cast<unsigned>(widest));                   // dfMaxWidth
    header += static_cast<char>(first);                             // dfFirstChar
    header += static_cast<char>(last);                              // dfLastChar
    header += '\0';                                                 // dfDefaultChar
    header += '\0';                                                 // dfBreakChar
    put16(header, static_cast<unsigned>((widest + 7) / 8 * 2));     // dfWidthBytes
    put32(header, 0);                                               // dfDevice
    put32(header, static_cast<std::uint32_t>(faceName));            // dfFace
    put32(header, 0);                                               // dfBitsPointer
    put32(header, static_cast<std::uint32_t>(bits));                // dfBitsOffset
    header += '\0';                                                 // dfReserved
    return header + entries + bitmaps + font.family + '\0';
}

inline void WriteFnt(const std::string& path, const BdfFont& font) {
    std::ofstream(path, std::ios::binary) << FntBytes(font);
}

} // namespace zw::testing
