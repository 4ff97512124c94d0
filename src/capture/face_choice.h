#pragma once
// Which font file and face draw a font, and which of its styles FreeType has to
// synthesise because no face of the family has them.

#include "capture/font_spec.h"

#include <string>

namespace zw {

struct FaceChoice {
    std::string file;
    // Face in the file; a variable font's named instance sits in bits 16 and up.
    long index = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;
    bool operator==(const FaceChoice&) const = default;
};

// Whether an installed font carries this family name, compared as fontconfig compares
// names (without regard to case and blanks); aliases and substitutes do not count.
bool IsFamilyInstalled(const std::string& family);

// fontconfig's best face for the family, weight (bold or regular) and slant (italic or
// roman). A family that is not installed gets fontconfig's substitute, as a desktop's
// font chooser would; the file of `font` is not looked at. Throws CaptureError when
// fontconfig knows no font at all.
FaceChoice ChooseFace(const FontSpec& font);

} // namespace zw
