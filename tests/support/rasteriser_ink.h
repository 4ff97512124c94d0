#pragma once
// The ink a rasteriser tells, a byte a cell, for tests that compare it with grids.

#include "capture/rasteriser.h"
#include "model/ink_bits.h"
#include "model/ink_grid.h"

namespace zw::testing {

// Rasteriser::inkOf unpacked into `ink`; `ink` stays untouched when the rasteriser
// cannot tell the ink.
inline InkTaken InkGridOf(Rasteriser& rasteriser, unsigned char code, int width, int height,
                          InkGrid& ink) {
    InkBits bits;
    const InkTaken taken = rasteriser.inkOf(code, width, height, bits);
    if (taken != InkTaken::NotTaken) {
        bits.unpack(ink);
    }
    return taken;
}

} // namespace zw::testing
