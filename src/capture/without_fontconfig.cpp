// The font search where there is none (the WebAssembly build): every font comes as a
// file, so no family is installed and none can be chosen by name.
#include "capture/face_choice.h"
#include "capture/family_sizes.h"
#include "capture/installed_fonts.h"
#include "capture/rasteriser.h"

namespace zw {

bool IsFamilyInstalled(const std::string&) {
    return false;
}

FaceChoice ChooseFace(const FontSpec& font) {
    throw CaptureError("Die Schrift \"" + font.family +
                       "\" lässt sich nur als Datei laden; eine Schriftsuche gibt es hier nicht.");
}

std::vector<std::string> InstalledFamilies() {
    return {};
}

std::string StartFamily(const std::string&) {
    return {};
}

FontSizes FamilySizes(const FontSpec&) {
    return {};
}

} // namespace zw
