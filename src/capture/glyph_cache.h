#pragma once
// The ink of each character a run draws, captured once: a glyph depends on nothing
// but the font and the code, so "Start" and the conversion after it share one
// capture of every character.

#include "capture/glyph_capture.h"
#include "model/ink_bits.h"
#include "model/ink_grid.h"

#include <array>

namespace zw {

class GlyphCache {
  public:
    // The capture stays the caller's; the cache holds glyphs of its current font.
    explicit GlyphCache(GlyphCapture& capture) : capture_(capture) {}

    // The ink of `code` at `cell` one bit a cell, captured on first use; it stays until
    // clear(). The surface then shows the character only if it was captured just now.
    const InkBits& bits(unsigned char code, const GlyphCell& cell);
    // The same ink a byte a cell, in a grid the cache keeps for it: valid until the
    // next call of glyph() or clear().
    const InkGrid& glyph(unsigned char code, const GlyphCell& cell);
    // The same ink into `ink`, in the room it has when it is the glyph's size already:
    // a run that edits every glyph in one working grid needs no copy of it.
    void glyphInto(unsigned char code, const GlyphCell& cell, InkGrid& ink);
    // Whether the glyph of `code`, captured before, lost ink beyond the cell.
    bool cutOff(unsigned char code) const { return cutOff_[code]; }

    // Forgets every glyph, for a new font or a new run.
    void clear();

  private:
    GlyphCapture& capture_;
    // One bit a cell: a run keeps every glyph of its range until it is converted, and at
    // a byte a cell they were the largest part of the memory a run of the command line
    // touches. A glyph is captured into its place here, so that it is written once.
    std::array<InkBits, 256> glyphs_; // empty: not captured yet
    std::array<bool, 256> cutOff_{};
    InkGrid unpacked_;
};

} // namespace zw
