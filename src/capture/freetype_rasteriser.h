#pragma once
// The rasteriser on FreeType (monochrome, hinted) with fontconfig finding the
// font file for a family, weight and slant.

#include "capture/face_choice.h"
#include "capture/rasteriser.h"

#include <memory>
#include <string>

namespace zw {

// What a font was resolved to: the face that draws it and its sized metrics in pixels.
struct ResolvedFont {
    FaceChoice face;
    int emPixels = 0;
    int ascent = 0;
    int descent = 0;
};

class FreeTypeRasteriser : public Rasteriser {
  public:
    FreeTypeRasteriser();
    // A font file named by a relative path is read from `fileFolder` instead of the
    // process's current folder, while messages and the font keep the name as given: the
    // web engine keeps each instance's files in a folder of its own that way.
    explicit FreeTypeRasteriser(std::string fileFolder);
    ~FreeTypeRasteriser() override;
    FreeTypeRasteriser(const FreeTypeRasteriser&) = delete;
    FreeTypeRasteriser& operator=(const FreeTypeRasteriser&) = delete;

    void setFont(const FontSpec& font) override;
    const FontSpec& font() const override;
    void setCodeMaps(const std::vector<CodeMap>& maps) override;
    std::string drawnFamily() const override;
    std::string drawnStyle() const override;
    void ensureSurface(int width, int height) override;
    void fill(Rgb colour) override;
    void setCellCorner(int x, int y) override;
    void drawCharacter(unsigned char code, Rgb background) override;
    InkTaken inkOf(unsigned char code, int width, int height, InkBits& ink) override;
    bool inkBounds(unsigned char code, InkBounds& box) override;
    bool hasGlyph(unsigned char code) override;
    int textWidth(std::string_view text, const FontSpec& font) override;
    int textHeight(std::string_view text, const FontSpec& font) override;
    int surfaceWidth() const override;
    int surfaceHeight() const override;
    Rgb pixel(int x, int y) const override;
    const std::uint8_t* pixels() const override;

    // The surface's font as loaded (loading it first if no draw or measure has yet).
    // Throws CaptureError like setFont.
    ResolvedFont resolvedFont() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zw
