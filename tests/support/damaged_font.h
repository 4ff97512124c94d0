#pragma once
// DejaVu Sans with bits of chosen glyphs flipped in its glyf table, as a damaged font file
// a user may hand over. The tests write it from the installed font; nothing of it is
// kept in the repository.

#include "support/dejavu.h"
#include "support/file_bytes.h"
#include "support/font_collection.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zw::testing {

// The bits flipped in one glyph: at each byte offset from the start of the glyph's data
// in the glyf table, the bits of the mask.
struct GlyphDamage {
    char32_t character = 0;
    std::vector<std::pair<std::size_t, std::uint8_t>> flips;
};

// Where the table `tag` of a TrueType file starts and how long it is.
inline std::pair<std::size_t, std::size_t> SfntTable(const std::string& font,
                                                     const std::string& tag) {
    const std::uint32_t tables = BigEndian(font, 4, 2);
    for (std::uint32_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + 16 * t;
        if (font.compare(record, 4, tag) == 0) {
            return {BigEndian(font, record + 8, 4), BigEndian(font, record + 12, 4)};
        }
    }
    throw std::invalid_argument("the font has no " + tag + " table");
}

// The glyph of a character of the Basic Multilingual Plane, through the font's Unicode
// map of format 4 (DejaVu's).
inline std::uint32_t GlyphIndexOf(const std::string& font, char32_t character) {
    const std::size_t cmap = SfntTable(font, "cmap").first;
    const std::uint32_t subtables = BigEndian(font, cmap + 2, 2);
    for (std::uint32_t s = 0; s < subtables; ++s) {
        const std::size_t record = cmap + 4 + 8 * s;
        const std::size_t map = cmap + BigEndian(font, record + 4, 4);
        if (BigEndian(font, record, 2) != 3 || BigEndian(font, record + 2, 2) != 1 ||
            BigEndian(font, map, 2) != 4) {
            continue;
        }
        const std::size_t segments = BigEndian(font, map + 6, 2) / 2;
        const std::size_t ends = map + 14;
        const std::size_t starts = ends + 2 * segments + 2;
        const std::size_t deltas = starts + 2 * segments;
        const std::size_t ranges = deltas + 2 * segments;
        for (std::size_t i = 0; i < segments; ++i) {
            if (character > BigEndian(font, ends + 2 * i, 2)) {
                continue;
            }
            const std::uint32_t start = BigEndian(font, starts + 2 * i, 2);
            if (character < start) {
                break;
            }
            const std::uint32_t delta = BigEndian(font, deltas + 2 * i, 2);
            const std::uint32_t range = BigEndian(font, ranges + 2 * i, 2);
            std::uint32_t glyph = character;
            if (range != 0) {
                glyph = BigEndian(font, ranges + 2 * i + range + 2 * (character - start), 2);
                if (glyph == 0) {
                    break;
                }
            }
            return (glyph + delta) & 0xFFFF;
        }
    }
    throw std::invalid_argument("the font has no glyph for U+" + std::to_string(character));
}

// The font with the damage done: the glyphs' data found through the loca table.
inline std::string WithGlyphDamage(std::string font, const std::vector<GlyphDamage>& damage) {
    const std::size_t glyf = SfntTable(font, "glyf").first;
    const std::size_t loca = SfntTable(font, "loca").first;
    const bool longOffsets = BigEndian(font, SfntTable(font, "head").first + 50, 2) == 1;
    for (const GlyphDamage& glyph : damage) {
        const std::uint32_t index = GlyphIndexOf(font, glyph.character);
        const std::size_t start = longOffsets ? BigEndian(font, loca + 4 * index, 4)
                                              : 2 * BigEndian(font, loca + 2 * index, 2);
        const std::size_t end = longOffsets ? BigEndian(font, loca + 4 * index + 4, 4)
                                            : 2 * BigEndian(font, loca + 2 * index + 2, 2);
        for (const auto& [offset, mask] : glyph.flips) {
            if (offset >= end - start) {
                throw std::invalid_argument("a flip beyond the glyph's data");
            }
            font.at(glyf + start + offset) ^= static_cast<char>(mask);
        }
    }
    return font;
}

// DejaVu Sans damaged in three glyphs, each of which FreeType draws otherwise where a C
// long has 32 bits (WebAssembly) than where it has 64, unless the engine takes care:
// - '#': a y coordinate, which throws a point about eleven em upwards; the rasteriser's
//   pool cannot hold so tall a glyph at large sizes and draws it in bands.
// - 'V': a flag and a y coordinate, which throw points eleven em to the left, over 128
//   pixels across at 16 pixels per em, where the rasteriser works at high precision.
// - '2': an instruction and a flag, which throw points many em off; the font's hinting
//   at 187 pixels per em computes past 32 bits on them.
inline const std::vector<GlyphDamage>& DejaVuSansDamage() {
    static const std::vector<GlyphDamage> damage = {
        {U'#', {{193, 0x56}}},
        {U'V', {{198, 0xF0}, {216, 0x4D}}},
        {U'2', {{66, 0x44}, {182, 0x30}}},
    };
    return damage;
}

inline std::string DamagedDejaVuSans() {
    return WithGlyphDamage(FileBytes(DejaVuFile("DejaVuSans.ttf")), DejaVuSansDamage());
}

} // namespace zw::testing
