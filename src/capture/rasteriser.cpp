#include "capture/rasteriser.h"

#include <stdexcept>

namespace zw {

void Rasteriser::setCodeMaps(const std::vector<CodeMap>& maps) {
    if (!maps.empty()) {
        throw std::logic_error("this rasteriser draws no character maps");
    }
}

int MeasureTextHeight(Rasteriser& rasteriser, std::string_view text, const FontSpec& font) {
    return rasteriser.textHeight(text, font);
}

int MeasureTextWidth(Rasteriser& rasteriser, std::string_view text, const FontSpec& font) {
    return rasteriser.textWidth(text, font);
}

} // namespace zw
