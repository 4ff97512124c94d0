#include "capture/rasteriser.h"

#include <stdexcept>

namespace zw {

void Rasteriser::setCodeMaps(const std::vector<CodeMap>& maps) {
    if (!maps.empty()) {
        throw std::logic_error("this rasteriser draws no character maps");
    }
}

InkTaken Rasteriser::inkOf(unsigned char code, int width, int height, InkGrid& ink) {
    InkBits bits;
    const InkTaken taken = inkOf(code, width, height, bits);
    if (taken != InkTaken::NotTaken) {
        bits.unpack(ink);
    }
    return taken;
}

int MeasureTextHeight(Rasteriser& rasteriser, std::string_view text, const FontSpec& font) {
    return rasteriser.textHeight(text, font);
}

int MeasureTextWidth(Rasteriser& rasteriser, std::string_view text, const FontSpec& font) {
    return rasteriser.textWidth(text, font);
}

} // namespace zw
