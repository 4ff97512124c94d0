#include "capture/family_sizes.h"

#include "capture/font_config.h"
#include "capture/fontconfig_handles.h"
#include "capture/fontconfig_library.h"

#include <algorithm>
#include <cmath>

namespace zw {

// fontconfig knows the pixel sizes of every bitmap face it lists, so no file is opened.
// A face counts as bold or italic as fontconfig's match would take it: from semi-bold
// on, and any slant but roman.
FontSizes FamilySizes(const FontSpec& font) {
    FcPatternPtr pattern(Fontconfig().PatternCreate());
    FcObjectSetPtr objects(Fontconfig().ObjectSetBuild(FC_SCALABLE, FC_PIXEL_SIZE, FC_WEIGHT,
                                                       FC_SLANT, static_cast<char*>(nullptr)));
    if (!pattern || !objects || font.family.empty()) {
        return {};
    }
    Fontconfig().PatternAddString(pattern.get(), FC_FAMILY,
                                  reinterpret_cast<const FcChar8*>(font.family.c_str()));
    FcFontSetPtr faces(Fontconfig().FontList(EngineFontConfig(), pattern.get(), objects.get()));
    if (!faces || faces->nfont == 0) {
        return {};
    }
    std::vector<BitmapFace> bitmapFaces;
    for (int i = 0; i < faces->nfont; ++i) {
        const FcPattern* face = faces->fonts[i];
        FcBool scalable = FcFalse;
        if (Fontconfig().PatternGetBool(face, FC_SCALABLE, 0, &scalable) == FcResultMatch &&
            scalable) {
            return {};
        }
        double weight = FC_WEIGHT_REGULAR;
        Fontconfig().PatternGetDouble(face, FC_WEIGHT, 0, &weight);
        int slant = FC_SLANT_ROMAN;
        Fontconfig().PatternGetInteger(face, FC_SLANT, 0, &slant);
        BitmapFace& listed = bitmapFaces.emplace_back();
        listed.bold = weight >= FC_WEIGHT_DEMIBOLD;
        listed.italic = slant != FC_SLANT_ROMAN;
        double pixels = 0;
        for (int n = 0;
             Fontconfig().PatternGetDouble(face, FC_PIXEL_SIZE, n, &pixels) == FcResultMatch; ++n) {
            listed.strikes.push_back(static_cast<int>(std::lround(pixels)));
        }
    }
    return BitmapFamilySizes(font, bitmapFaces);
}

} // namespace zw
