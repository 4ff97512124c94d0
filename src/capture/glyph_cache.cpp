#include "capture/glyph_cache.h"

namespace zw {

const InkGrid& GlyphCache::glyph(unsigned char code, const GlyphCell& cell) {
    std::optional<InkGrid>& kept = glyphs_[code];
    if (!kept) {
        InkGrid ink;
        cutOff_[code] = capture_.captureInk(code, cell, ink);
        kept = std::move(ink);
    }
    return *kept;
}

void GlyphCache::clear() {
    for (std::optional<InkGrid>& kept : glyphs_) {
        kept.reset();
    }
    cutOff_.fill(false);
}

} // namespace zw
