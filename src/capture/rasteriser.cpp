#include "capture/rasteriser.h"

namespace zw {

int MeasureTextHeight(Rasteriser& rasteriser, std::string_view text, const FontSpec& font) {
    return rasteriser.textHeight(text, font);
}

int MeasureTextWidth(Rasteriser& rasteriser, std::string_view text, const FontSpec& font) {
    return rasteriser.textWidth(text, font);
}

} // namespace zw
