#include "capture/face_facts.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>

namespace zw {

// FreeType's style flags come from the bold and italic bits alone; some fonts (bitmap
// fonts converted to OpenType among them) leave those unset and give the weight class
// 700 or the oblique bit instead, as fontconfig reads them.
FaceStyle StyleOf(FT_Face face) {
    FaceStyle style{(face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                    (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0};
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
        constexpr FT_UShort kSemiBold = 600;
        constexpr FT_UShort kOblique = 1u << 9;
        style.bold = style.bold || os2->usWeightClass >= kSemiBold;
        style.italic = style.italic || (os2->fsSelection & kOblique) != 0;
    }
    return style;
}

std::vector<int> StrikesOf(FT_Face face) {
    std::vector<int> strikes;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        strikes.push_back(RoundPixels(face->available_sizes[i].y_ppem));
    }
    std::sort(strikes.begin(), strikes.end());
    strikes.erase(std::unique(strikes.begin(), strikes.end()), strikes.end());
    return strikes;
}

} // namespace zw
