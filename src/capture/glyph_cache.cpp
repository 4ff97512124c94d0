#include "capture/glyph_cache.h"

namespace zw {

const InkBits& GlyphCache::bits(unsigned char code, const GlyphCell& cell) {
    InkBits& kept = glyphs_[code];
    if (kept.empty()) {
        try {
            cutOff_[code] = capture_.captureInk(code, cell, kept);
        } catch (...) {
            // Half written, it would pass for a glyph taken.
            kept = InkBits();
            throw;
        }
    }
    return kept;
}

const InkGrid& GlyphCache::glyph(unsigned char code, const GlyphCell& cell) {
    glyphInto(code, cell, unpacked_);
    return unpacked_;
}

void GlyphCache::glyphInto(unsigned char code, const GlyphCell& cell, InkGrid& ink) {
    bits(code, cell).unpack(ink);
}

void GlyphCache::clear() {
    for (InkBits& kept : glyphs_) {
        kept = InkBits();
    }
    cutOff_.fill(false);
}

} // namespace zw
