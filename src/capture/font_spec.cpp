#include "capture/font_spec.h"

#include <cmath>

namespace zw {

int PixelEmHeight(int pointSize) {
    return static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
}

} // namespace zw
