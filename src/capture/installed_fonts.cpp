#include "capture/installed_fonts.h"

#include "capture/face_choice.h"

#include "capture/font_config.h"
#include "capture/fontconfig_handles.h"
#include "capture/fontconfig_library.h"

#include <algorithm>
#include <memory>
#include <strings.h>

namespace zw {

namespace {

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

} // namespace

std::vector<std::string> InstalledFamilies() {
    std::vector<std::string> families;
    FcPatternPtr pattern(Fontconfig().PatternCreate());
    FcObjectSetPtr objects(Fontconfig().ObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)));
    if (!pattern || !objects) {
        return families;
    }
    FcFontSetPtr fonts(Fontconfig().FontList(EngineFontConfig(), pattern.get(), objects.get()));
    if (!fonts) {
        return families;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        // A face may carry its family in several languages; the first name is the one
        // fontconfig matches by first.
        FcChar8* family = nullptr;
        if (Fontconfig().PatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) ==
                FcResultMatch &&
            family != nullptr) {
            families.emplace_back(reinterpret_cast<const char*>(family));
        }
    }
    std::sort(families.begin(), families.end(), LessIgnoringCase);
    families.erase(std::unique(families.begin(), families.end(),
                               [](const std::string& a, const std::string& b) {
                                   return strcasecmp(a.c_str(), b.c_str()) == 0;
                               }),
                   families.end());
    return families;
}

std::string StartFamily(const std::string& preferred) {
    if (IsFamilyInstalled(preferred)) {
        return preferred;
    }
    FcPatternPtr pattern(Fontconfig().NameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    if (!pattern) {
        return {};
    }
    Fontconfig().ConfigSubstitute(EngineFontConfig(), pattern.get(), FcMatchPattern);
    Fontconfig().DefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FcPatternPtr match(Fontconfig().FontMatch(EngineFontConfig(), pattern.get(), &result));
    FcChar8* family = nullptr;
    if (!match ||
        Fontconfig().PatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
        family == nullptr) {
        return {};
    }
    return reinterpret_cast<const char*>(family);
}

} // namespace zw
