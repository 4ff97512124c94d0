#pragma once
// The rasteriser on FreeType (monochrome, hinted) with fontconfig finding the
// font file for a family, weight and slant.

#include "capture/rasteriser.h"

#include <memory>
#include <string>

namespace zw {

// Whether fontconfig knows a family of exactly this name (no substitution).
bool IsFamilyInstalled(const std::string& family);

class FreeTypeRasteriser : public Rasteriser {
public:
    FreeTypeRasteriser();
    ~FreeTypeRasteriser() override;
    FreeTypeRasteriser(const FreeTypeRasteriser&) = delete;
    FreeTypeRasteriser& operator=(const FreeTypeRasteriser&) = delete;

    void setFont(const FontSpec& font) override;
    const FontSpec& font() const override;
    void ensureSurface(int width, int height) override;
    void fill(Rgb colour) override;
    void drawCharacter(unsigned char code, Rgb background) override;
    int textWidth(std::string_view text, const FontSpec& font) override;
    int textHeight(std::string_view text, const FontSpec& font) override;
    int surfaceWidth() const override;
    int surfaceHeight() const override;
    Rgb pixel(int x, int y) const override;
    const std::uint8_t* pixels() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zw
