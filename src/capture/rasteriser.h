#pragma once
// What the capture needs of a text rasteriser: a surface to fill and draw one
// character on, text measurement in a font, and reading pixels back.

#include "capture/font_spec.h"
#include "model/code_map.h"
#include "model/ink_bits.h"
#include "model/ink_grid.h"
#include "model/user_error.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// A failure the user can cause (a font that cannot be loaded, a glyph cell too
// large); what() is a German sentence in UTF-8, fit for the window and the command line.
class CaptureError : public UserError {
  public:
    using UserError::UserError;
};

enum class InkTaken { NotTaken, Whole, CutOff };

class Rasteriser {
  public:
    virtual ~Rasteriser() = default;

    // The font used by drawCharacter. Throws CaptureError when it cannot be loaded.
    virtual void setFont(const FontSpec& font) = 0;
    virtual const FontSpec& font() const = 0;
    // Characters drawn at codes in place of the code page's: from the font, or from a
    // second font file at the font's size, hinting and style, on the font's baseline;
    // they stay through later fonts until replaced. Throws CaptureError for a file that
    // is no font (the maps it had stay). A rasteriser that cannot draw them refuses any.
    virtual void setCodeMaps(const std::vector<CodeMap>& maps);
    // The family of the face that draws the font (UTF-8): the one asked for, unless
    // the font is given by its file.
    virtual std::string drawnFamily() const { return font().family; }
    // The style name of that face ("Bold", "Regular"; UTF-8), empty when it has none.
    virtual std::string drawnStyle() const { return {}; }

    // Makes the surface at least this large (never smaller than 169 x 161).
    virtual void ensureSurface(int width, int height) = 0;
    virtual void fill(Rgb colour) = 0;
    // Where drawCharacter and inkOf put the top-left corner of the character cell, on the
    // surface and in the ink: (0, 0) unless a glyph cell makes room for ink that reaches
    // left of or above the font's cell.
    virtual void setCellCorner(int x, int y) = 0;
    // The byte `code` of the font's code page drawn top-left aligned at the cell corner in
    // the font's colour on an opaque background; everything outside the surface is clipped.
    virtual void drawCharacter(unsigned char code, Rgb background) = 0;
    // The ink that drawing `code` on the background would leave in the top-left
    // width x height pixels of a surface at least that large, made width x height,
    // without drawing anything; CutOff when the glyph has ink beyond those pixels.
    // NotTaken (and `ink` untouched) for a rasteriser that can only draw; the caller
    // then draws and reads the pixels back.
    virtual InkTaken inkOf(unsigned char /*code*/, int /*width*/, int /*height*/,
                           InkBits& /*ink*/) {
        return InkTaken::NotTaken;
    }
    // The smallest box around the ink that drawing `code` leaves, in pixels from the cell
    // corner (negative left of or above it), whatever the surface; empty for a glyph
    // without ink. False (and `box` untouched) for a rasteriser that can only draw.
    virtual bool inkBounds(unsigned char /*code*/, InkBounds& /*box*/) { return false; }
    // Whether the font has a glyph of its own for `code` (for a mapped code, the font
    // that draws the map for its character); a code without one is drawn as the font's
    // missing-glyph box.
    virtual bool hasGlyph(unsigned char /*code*/) { return true; }

    // Advance width of a text in the font's code page and the cell height (ascent + descent) in a
    // font.
    virtual int textWidth(std::string_view text, const FontSpec& font) = 0;
    virtual int textHeight(std::string_view text, const FontSpec& font) = 0;

    virtual int surfaceWidth() const = 0;
    virtual int surfaceHeight() const = 0;
    // Outside the surface: (255, 255, 255), as a platform reports an invalid colour.
    virtual Rgb pixel(int x, int y) const = 0;
    // Tightly packed RGB888 rows of surfaceWidth() pixels, for showing the surface.
    virtual const std::uint8_t* pixels() const = 0;
};

int MeasureTextHeight(Rasteriser& rasteriser, std::string_view text, const FontSpec& font);
int MeasureTextWidth(Rasteriser& rasteriser, std::string_view text, const FontSpec& font);

} // namespace zw
