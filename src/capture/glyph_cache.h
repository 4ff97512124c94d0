#pragma once
// The ink of each character a run draws, captured once: a glyph depends on nothing
// but the font and the code, so "Start" and the conversion after it share one
// capture of every character.

#include "capture/glyph_capture.h"
#include "model/ink_grid.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zw {

class GlyphCache {
  public:
    // The capture stays the caller's; the cache holds glyphs of its current font.
    explicit GlyphCache(GlyphCapture& capture) : capture_(capture) {}

    // The ink of `code` at `cell`, captured on first use. The surface then shows
    // the character only if it was captured just now.
    InkGrid glyph(unsigned char code, const GlyphCell& cell);
    // Whether the glyph of `code`, captured before, lost ink beyond the cell.
    bool cutOff(unsigned char code) const { return cutOff_[code]; }

    // Forgets every glyph, for a new font or a new run.
    void clear();

  private:
    // A glyph kept one bit a cell, row after row: a run keeps every glyph of its
    // range until it is converted, and at a byte a cell they were the largest part of
    // the memory a run of the command line touches.
    struct KeptInk {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> bits;
    };
    static KeptInk keep(const InkGrid& ink);
    static InkGrid unpack(const KeptInk& kept);

    GlyphCapture& capture_;
    std::array<KeptInk, 256> glyphs_; // no bits: not captured yet
    std::array<bool, 256> cutOff_{};
    InkGrid scratch_;
};

} // namespace zw
