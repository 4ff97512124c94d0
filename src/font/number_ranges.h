#pragma once
// The whole numbers a run takes from a user (sizes, the face of a collection, the last
// code, the spacing, the edges wanted) and how a typed one is read: the command line's
// options and the web engine check them alike, in the same words.

#include "capture/font_sizes.h"

#include <string>
#include <string_view>

namespace zw {

struct NumberRange {
    int min = 0;
    int max = 0;
};

inline constexpr NumberRange kPointSizes{1, kMaxPointSize};
inline constexpr NumberRange kPixelSizes{1, kMaxPixelSize};
inline constexpr NumberRange kFaceIndices{0, 65535};
inline constexpr NumberRange kLastCodes{32, 255};
inline constexpr NumberRange kSpacings{0, 255};
// Blank rows or columns wanted at an edge: a byte of the font text.
inline constexpr NumberRange kEdgeTargets{0, 255};
// The most flash a font may take (--max-bytes): at least the header and one byte.
inline constexpr NumberRange kMaxFlashBytes{5, 99999999};

// A whole decimal number within the range, or why `text` is none (German, quoting it):
// "\"-1\" ist negativ; erlaubt ist eine ganze Zahl von 0 bis 255". Leading zeros are
// decimal ("010" is 10); a sign, a fraction or an exponent is no whole number.
struct WholeNumber {
    int value = 0;
    std::string problem;
};

WholeNumber ReadWholeNumber(std::string_view text, NumberRange range);

} // namespace zw
