#include "capture/glyph_cache.h"

#include <bit>
#include <cstring>

namespace zw {

namespace {

std::size_t RowBytes(int width) {
    return (static_cast<std::size_t>(width) + 7) / 8;
}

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

} // namespace

InkGrid GlyphCache::glyph(unsigned char code, const GlyphCell& cell) {
    if (!captured_[code]) {
        cutOff_[code] = capture_.captureInk(code, cell, scratch_);
        glyphs_[code] = keep(scratch_);
        captured_[code] = true;
        return scratch_;
    }
    return unpack(glyphs_[code]);
}

void GlyphCache::clear() {
    glyphs_.fill(KeptInk{});
    captured_.fill(false);
    cutOff_.fill(false);
}

GlyphCache::KeptInk GlyphCache::keep(const InkGrid& ink) {
    KeptInk kept{ink.width(), ink.height(), {}};
    const std::size_t rowBytes = RowBytes(ink.width());
    kept.bits.assign(rowBytes * static_cast<std::size_t>(ink.height()), 0);
    for (int r = 0; r < ink.height(); ++r) {
        const std::uint8_t* cells = ink.row(r);
        std::uint8_t* bits = kept.bits.data() + rowBytes * static_cast<std::size_t>(r);
        int c = 0;
        if constexpr (std::endian::native == std::endian::little) {
            for (; c + 8 <= ink.width(); c += 8) {
                // Eight cells of 0 or 1 as one word, cell k in byte k; the product
                // gathers cell k into bit k of its top byte.
                std::uint64_t word = 0;
                std::memcpy(&word, cells + c, 8);
                bits[c / 8] = static_cast<std::uint8_t>((word * 0x0102040810204080ULL) >> 56);
            }
        }
        for (; c < ink.width(); ++c) {
            bits[c / 8] |= static_cast<std::uint8_t>((cells[c] != 0 ? 1U : 0U) << (c % 8));
        }
    }
    return kept;
}

InkGrid GlyphCache::unpack(const KeptInk& kept) {
    InkGrid ink(kept.width, kept.height);
    const std::size_t rowBytes = RowBytes(kept.width);
    for (int r = 0; r < kept.height; ++r) {
        std::uint8_t* cells = ink.row(r);
        const std::uint8_t* bits = kept.bits.data() + rowBytes * static_cast<std::size_t>(r);
        int c = 0;
        for (; c + 8 <= kept.width; c += 8) {
            std::memcpy(cells + c, kCellsOfByte[bits[c / 8]].data(), 8);
        }
        for (; c < kept.width; ++c) {
            cells[c] = static_cast<std::uint8_t>((bits[c / 8] >> (c % 8)) & 1U);
        }
    }
    return ink;
}

} // namespace zw
