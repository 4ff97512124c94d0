#include "capture/glyph_capture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zw {

namespace {

// Eight background pixels are 24 bytes of 240: three 64-bit words.
constexpr std::uint64_t kBackgroundWord = 0x0101010101010101ull * kSurfaceBackground.r;
static_assert(kSurfaceBackground.r == kSurfaceBackground.g &&
              kSurfaceBackground.g == kSurfaceBackground.b);

bool EightBackgroundPixels(const std::uint8_t* p) {
    std::uint64_t words[3];
    std::memcpy(words, p, sizeof words);
    return ((words[0] ^ kBackgroundWord) | (words[1] ^ kBackgroundWord) |
            (words[2] ^ kBackgroundWord)) == 0;
}

// Calls visit(c, r) for every ink pixel among the top-left width x height ones.
template <typename Visit>
void VisitInk(const Rasteriser& surface, int height, int width, Visit visit) {
    const std::uint8_t* pixels = surface.pixels();
    // Cells beyond the buffer (there are none once the fit has grown the surface) are
    // left to the rasteriser's pixel read.
    const int bufferRows = pixels ? std::min(height, surface.surfaceHeight()) : 0;
    const int bufferCols = pixels ? std::min(width, surface.surfaceWidth()) : 0;
    const std::size_t rowBytes = static_cast<std::size_t>(surface.surfaceWidth()) * 3;

    for (int r = 0; r < height; ++r) {
        int c = 0;
        if (r < bufferRows) {
            const std::uint8_t* p = pixels + static_cast<std::size_t>(r) * rowBytes;
            while (c < bufferCols) {
                // Most of a cell is background: pass over it eight pixels at a time, and
                // test the pixels one by one only in a group that is not plain background.
                const int groupEnd = std::min(c + 8, bufferCols);
                if (groupEnd - c == 8 && EightBackgroundPixels(p)) {
                    c = groupEnd;
                    p += 24;
                    continue;
                }
                for (; c < groupEnd; ++c, p += 3) {
                    if (IsInk({p[0], p[1], p[2]})) {
                        visit(c, r);
                    }
                }
            }
        }
        for (; c < width; ++c) {
            if (IsInk(surface.pixel(c, r))) {
                visit(c, r);
            }
        }
    }
}

void CheckCellSize(const GlyphCell& cell, const std::string& whose, const std::string& advice) {
    if (cell.height > kMaxGlyphSide || cell.width > kMaxGlyphSide) {
        throw CaptureError("Die Zeichenzelle " + whose + " (" + std::to_string(cell.height) +
                           " × " + std::to_string(cell.width) +
                           " Pixel, Höhe × Breite) ist größer als " +
                           std::to_string(kMaxGlyphSide) + " Zeilen oder Spalten. " + advice);
    }
}

} // namespace

int FitWidth(bool italic, int widthOfW, int widthOfPercent) {
    if (italic) {
        // Half the width again, for the slant that leans past the advance.
        return widthOfW + widthOfW / 2;
    }
    return widthOfW < widthOfPercent ? widthOfPercent : widthOfW + 5;
}

GlyphCapture::GlyphCapture(std::unique_ptr<Rasteriser> rasteriser)
    : rasteriser_(std::move(rasteriser)) {
    if (!rasteriser_) {
        throw std::invalid_argument("GlyphCapture needs a rasteriser");
    }
}

void GlyphCapture::setFont(const FontSpec& font) {
    shownCode_ = -1;
    rasteriser_->setFont(font);
    cornerX_ = cornerY_ = 0;
    rasteriser_->setCellCorner(0, 0);
    // The draw runs before the fit, so the surface has to hold the font's cell by now
    // or a large glyph would be clipped before the fit could grow it. The wider of the
    // two width rules covers either; beyond the largest cell there is nothing to scan.
    const int height = MeasureTextHeight(*rasteriser_, "W", font);
    const int widthOfW = MeasureTextWidth(*rasteriser_, "W", font);
    const int widthOfPercent = MeasureTextWidth(*rasteriser_, "%", font);
    const int width =
        std::max(FitWidth(false, widthOfW, widthOfPercent), FitWidth(true, widthOfW, 0));
    rasteriser_->ensureSurface(std::min(width, kMaxGlyphSide), std::min(height, kMaxGlyphSide));
}

void GlyphCapture::setCodeMaps(const std::vector<CodeMap>& maps) {
    rasteriser_->setCodeMaps(maps);
    shownCode_ = -1;
}

const FontSpec& GlyphCapture::font() const {
    return rasteriser_->font();
}

void GlyphCapture::draw(unsigned char code) {
    shownCode_ = -1;
    rasteriser_->fill(kSurfaceBackground);
    rasteriser_->drawCharacter(code, kSurfaceBackground);
    shownCode_ = code;
}

void GlyphCapture::show(unsigned char code) {
    if (shownCode_ != code) {
        draw(code);
    }
}

GlyphCell GlyphCapture::measureCell(bool italic) {
    const FontSpec& font = rasteriser_->font();
    GlyphCell cell;
    if (italic) {
        cell.height = MeasureTextHeight(*rasteriser_, "W", font);
        cell.width = FitWidth(true, MeasureTextWidth(*rasteriser_, "W", font), 0);
    } else {
        const int widthOfPercent = MeasureTextWidth(*rasteriser_, "%", font);
        const int widthOfW = MeasureTextWidth(*rasteriser_, "W", font);
        cell.height = MeasureTextHeight(*rasteriser_, "W", font);
        cell.width = FitWidth(false, widthOfW, widthOfPercent);
    }
    CheckCellSize(cell, "dieses Fonts", "Bitte einen kleineren Font wählen.");
    return cell;
}

GlyphCell GlyphCapture::measureInkCell(bool italic, const std::vector<unsigned char>& codes) {
    const GlyphCell fontCell = measureCell(italic);
    // The font's cell, as the half-open box [left, right) x [top, bottom) around its corner.
    int left = 0;
    int top = 0;
    int right = fontCell.width;
    int bottom = fontCell.height;
    std::array<bool, 256> seen{};
    for (const unsigned char code : codes) {
        if (seen[code]) {
            continue;
        }
        seen[code] = true;
        const InkBounds box = inkBox(code);
        if (!box.empty()) {
            left = std::min(left, box.left);
            top = std::min(top, box.top);
            right = std::max(right, box.right + 1);
            bottom = std::max(bottom, box.bottom + 1);
        }
    }
    const GlyphCell cell{bottom - top, right - left, -left, -top};
    CheckCellSize(cell, "für alle Tinte des Bereichs",
                  "Bitte einen kleineren Font, weniger Zeichen oder die Zeichenzelle nach "
                  "Schrift wählen.");
    return cell;
}

InkBounds GlyphCapture::inkBox(unsigned char code) {
    InkBounds box;
    if (rasteriser_->inkBounds(code, box)) {
        return box;
    }
    placeCorner(0, 0);
    draw(code);
    box = InkBounds{rasteriser_->surfaceWidth(), rasteriser_->surfaceHeight(), -1, -1};
    VisitInk(*rasteriser_, rasteriser_->surfaceHeight(), rasteriser_->surfaceWidth(),
             [&box](int c, int r) {
                 box.left = std::min(box.left, c);
                 box.right = std::max(box.right, c);
                 box.top = std::min(box.top, r);
                 box.bottom = std::max(box.bottom, r);
             });
    return box.empty() ? InkBounds{} : box;
}

void GlyphCapture::placeCorner(int x, int y) {
    if (x == cornerX_ && y == cornerY_) {
        return;
    }
    cornerX_ = x;
    cornerY_ = y;
    rasteriser_->setCellCorner(x, y);
    if (shownCode_ >= 0) {
        draw(static_cast<unsigned char>(shownCode_));
    }
}

GlyphCell GlyphCapture::fit(bool italic, CellGrid& glyph) {
    const GlyphCell cell = measureCell(italic);
    rasteriser_->ensureSurface(cell.width, cell.height);
    placeCorner(0, 0);
    glyph.setColCount(cell.width);
    glyph.setRowCount(cell.height);
    // Emptying columns 0..W-1 of a grid of W columns empties all of it; a zero width
    // leaves the one column a grid always keeps untouched.
    if (cell.width > 0) {
        glyph.clearAll();
    }
    return cell;
}

void GlyphCapture::scan(int height, int width, CellGrid& glyph) const {
    const std::string ink = "*";
    VisitInk(*rasteriser_, height, width, [&](int c, int r) { glyph.setCell(c, r, ink); });
}

void GlyphCapture::scan(int height, int width, InkGrid& ink) const {
    ink.resize(width, height);
    ink.clear();
    VisitInk(*rasteriser_, height, width, [&](int c, int r) { ink.row(r)[c] = 1; });
}

Rgb GlyphCapture::ReadPixelRGB(int x, int y) const {
    return rasteriser_->pixel(x, y);
}

GlyphCell GlyphCapture::captureChain(unsigned char code, bool italic, CellGrid& glyph) {
    draw(code);
    const GlyphCell cell = fit(italic, glyph);
    scan(cell.height, cell.width, glyph);
    return cell;
}

bool GlyphCapture::captureInk(unsigned char code, const GlyphCell& cell, InkBits& ink) {
    rasteriser_->ensureSurface(cell.width, cell.height);
    placeCorner(cell.shiftRight, cell.shiftDown);
    const InkTaken taken = rasteriser_->inkOf(code, cell.width, cell.height, ink);
    if (taken == InkTaken::NotTaken) {
        draw(code);
        InkGrid scanned;
        scan(cell.height, cell.width, scanned);
        ink = InkBits(scanned);
    }
    return taken == InkTaken::CutOff;
}

} // namespace zw
