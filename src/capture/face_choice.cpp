#include "capture/face_choice.h"

#include "capture/fontconfig_library.h"
#include "capture/freetype_rasteriser.h"
#include "capture/rasteriser.h"

#include "capture/font_config.h"
#include "capture/fontconfig_handles.h"

#include <memory>

namespace zw {

namespace {

const FcChar8* AsFc(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// fontconfig keeps weights as doubles once variable fonts are involved, plain
// integers otherwise.
double NumberOf(const FcPattern* pattern, const char* object, double fallback) {
    double value = 0;
    if (Fontconfig().PatternGetDouble(pattern, object, 0, &value) == FcResultMatch) {
        return value;
    }
    int whole = 0;
    if (Fontconfig().PatternGetInteger(pattern, object, 0, &whole) == FcResultMatch) {
        return whole;
    }
    return fallback;
}

} // namespace

FaceChoice ChooseFace(const FontSpec& font) {
    FcPatternPtr pattern(Fontconfig().PatternCreate());
    if (!pattern) {
        throw CaptureError("Die Schriftsuche (fontconfig) steht nicht zur Verfügung.");
    }
    Fontconfig().PatternAddString(pattern.get(), FC_FAMILY, AsFc(font.family));
    Fontconfig().PatternAddInteger(pattern.get(), FC_WEIGHT,
                                   font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    Fontconfig().PatternAddInteger(pattern.get(), FC_SLANT,
                                   font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    Fontconfig().PatternAddDouble(pattern.get(), FC_PIXEL_SIZE, EmPixels(font));
    Fontconfig().ConfigSubstitute(EngineFontConfig(), pattern.get(), FcMatchPattern);
    Fontconfig().DefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    FcPatternPtr match(Fontconfig().FontMatch(EngineFontConfig(), pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || Fontconfig().PatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        !file) {
        throw CaptureError("Für die Schrift \"" + font.family +
                           "\" wurde keine Schriftdatei gefunden.");
    }

    FaceChoice choice;
    choice.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (Fontconfig().PatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) {
        choice.index = index;
    }
    // A configuration rule such as Debian's 90-synthetic.conf asks for emboldening or
    // a slant matrix when the family has no such face, and then rewrites the match's
    // weight and slant to the ones asked for; without such a rule, the match keeps the
    // face's own weight and slant.
    FcBool embolden = FcFalse;
    const bool emboldened =
        Fontconfig().PatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch &&
        embolden;
    FcMatrix* matrix = nullptr;
    const bool slanted =
        Fontconfig().PatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch &&
        matrix && matrix->xy != 0;
    const double weight = NumberOf(match.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    const double slant = NumberOf(match.get(), FC_SLANT, FC_SLANT_ROMAN);
    choice.syntheticBold = font.bold && (emboldened || weight < FC_WEIGHT_DEMIBOLD);
    choice.syntheticItalic = font.italic && (slanted || slant == FC_SLANT_ROMAN);
    return choice;
}

bool IsFamilyInstalled(const std::string& family) {
    if (family.empty()) {
        return false;
    }
    // FcFontList applies no substitution: it lists only faces that carry this family
    // name (fontconfig compares it without regard to case and blanks).
    FcPatternPtr pattern(Fontconfig().PatternCreate());
    if (!pattern) {
        return false;
    }
    Fontconfig().PatternAddString(pattern.get(), FC_FAMILY, AsFc(family));
    FcObjectSetPtr objects(Fontconfig().ObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)));
    FcFontSetPtr fonts(Fontconfig().FontList(EngineFontConfig(), pattern.get(), objects.get()));
    return fonts && fonts->nfont > 0;
}

} // namespace zw
