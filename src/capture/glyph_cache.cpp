#include "capture/glyph_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zw {

namespace {

// The eight cells of a kept byte, bit k as cell k.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kCellsOfByte = [] {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        for (std::size_t k = 0; k < 8; ++k) {
            table[byte][k] = static_cast<std::uint8_t>((byte >> k) & 1U);
        }
    }
    return table;
}();

// Eight cells of 0 or 1 as one byte, cell k as bit k.
std::uint8_t BitsOf(const std::uint8_t* cells) {
    if constexpr (std::endian::native == std::endian::little) {
        // As one word, cell k in byte k; the product gathers cell k into bit k of its
        // top byte.
        std::uint64_t word = 0;
        std::memcpy(&word, cells, 8);
        return static_cast<std::uint8_t>((word * 0x0102040810204080ULL) >> 56);
    } else {
        std::uint8_t bits = 0;
        for (int k = 0; k < 8; ++k) {
            bits = static_cast<std::uint8_t>(bits | ((cells[k] & 1U) << k));
        }
        return bits;
    }
}

} // namespace

InkGrid GlyphCache::glyph(unsigned char code, const GlyphCell& cell) {
    // A grid has at least one cell, so a glyph kept has at least one byte.
    if (glyphs_[code].bits.empty()) {
        cutOff_[code] = capture_.captureInk(code, cell, scratch_);
        glyphs_[code] = keep(scratch_);
        return scratch_;
    }
    return unpack(glyphs_[code]);
}

void GlyphCache::clear() {
    glyphs_.fill(KeptInk{});
    cutOff_.fill(false);
}

GlyphCache::KeptInk GlyphCache::keep(const InkGrid& ink) {
    const std::span<const std::uint8_t> cells = ink.cells();
    const std::size_t whole = cells.size() / 8;
    const std::size_t rest = cells.size() % 8;
    KeptInk kept{ink.width(), ink.height(), std::vector<std::uint8_t>(whole + (rest > 0 ? 1 : 0))};
    for (std::size_t i = 0; i < whole; ++i) {
        kept.bits[i] = BitsOf(cells.data() + i * 8);
    }
    if (rest > 0) {
        std::array<std::uint8_t, 8> last{};
        std::copy_n(cells.data() + whole * 8, rest, last.begin());
        kept.bits[whole] = BitsOf(last.data());
    }
    return kept;
}

InkGrid GlyphCache::unpack(const KeptInk& kept) {
    InkGrid ink(kept.width, kept.height);
    const std::span<std::uint8_t> cells = ink.cells();
    const std::size_t whole = cells.size() / 8;
    for (std::size_t i = 0; i < whole; ++i) {
        std::memcpy(cells.data() + i * 8, kCellsOfByte[kept.bits[i]].data(), 8);
    }
    if (const std::size_t rest = cells.size() % 8; rest > 0) {
        std::copy_n(kCellsOfByte[kept.bits[whole]].begin(), rest, cells.data() + whole * 8);
    }
    return ink;
}

} // namespace zw
