#include "capture/font_spec.h"

#include <cmath>

namespace zw {

int PixelEmHeight(int pointSize) {
    return static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
}

int EmPixels(const FontSpec& font) {
    return font.pixelSize > 0 ? font.pixelSize : PixelEmHeight(font.pointSize);
}

std::string SizeText(const FontSpec& font) {
    return font.pixelSize > 0 ? std::to_string(font.pixelSize) + " Pixel"
                              : std::to_string(font.pointSize) + " Punkt";
}

} // namespace zw
