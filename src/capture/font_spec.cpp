#include "capture/font_spec.h"

#include "model/utf8.h"

#include <cmath>

namespace zw {

FaceKey FaceKeyOf(const FontSpec& font) {
    // Every field of the font named here: a new one does not compile until it is
    // decided whether it changes the face.
    const auto& [family, pointSize, bold, italic, underline, strikeOut, colour, charset, file,
                 pixelSize, hinting, faceIndex, cell] = font;
    static_cast<void>(underline);
    static_cast<void>(strikeOut);
    static_cast<void>(colour);
    static_cast<void>(cell);
    return FaceKey{file,      file.empty() ? family : std::string(),
                   faceIndex, bold,
                   italic,    pointSize,
                   pixelSize, hinting,
                   charset};
}

std::string NotAChoice(std::string_view name, const std::string& listed) {
    return "\"" + ShownInput(name) + "\" ist keine der Möglichkeiten " + listed;
}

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
