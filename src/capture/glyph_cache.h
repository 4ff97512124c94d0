#pragma once
// The ink of each character a run draws, captured once: a glyph depends on nothing
// but the font and the code, so "Start" and the conversion after it share one
// capture of every character.

#include "capture/glyph_capture.h"
#include "model/ink_grid.h"

#include <array>
#include <optional>

namespace zw {

class GlyphCache {
  public:
    // The capture stays the caller's; the cache holds glyphs of its current font.
    explicit GlyphCache(GlyphCapture& capture) : capture_(capture) {}

    // The ink of `code` at `cell`, captured on first use. The surface then shows
    // the character only if it was captured just now.
    const InkGrid& glyph(unsigned char code, const GlyphCell& cell);
    // Whether the glyph of `code`, captured before, lost ink beyond the cell.
    bool cutOff(unsigned char code) const { return cutOff_[code]; }

    // Forgets every glyph, for a new font or a new run.
    void clear();

  private:
    GlyphCapture& capture_;
    std::array<std::optional<InkGrid>, 256> glyphs_;
    std::array<bool, 256> cutOff_{};
};

} // namespace zw
