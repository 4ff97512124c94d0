#pragma once
// fontconfig's functions as the engine calls them, from the library loaded on the first
// call instead of at every start: a run that draws a font file by its path never looks a
// family up, and loading fontconfig and expat costs every start two libraries, their
// relocations and about fourteen page faults.

#include <fontconfig/fontconfig.h>

namespace zw {

struct FontconfigLibrary {
    decltype(&::FcConfigBuildFonts) ConfigBuildFonts;
    decltype(&::FcConfigDestroy) ConfigDestroy;
    decltype(&::FcConfigParseAndLoadFromMemory) ConfigParseAndLoadFromMemory;
    decltype(&::FcConfigSubstitute) ConfigSubstitute;
    decltype(&::FcDefaultSubstitute) DefaultSubstitute;
    decltype(&::FcFontList) FontList;
    decltype(&::FcFontMatch) FontMatch;
    decltype(&::FcFontSetDestroy) FontSetDestroy;
    decltype(&::FcInitLoadConfig) InitLoadConfig;
    decltype(&::FcNameParse) NameParse;
    decltype(&::FcObjectSetBuild) ObjectSetBuild;
    decltype(&::FcObjectSetDestroy) ObjectSetDestroy;
    decltype(&::FcPatternAddDouble) PatternAddDouble;
    decltype(&::FcPatternAddInteger) PatternAddInteger;
    decltype(&::FcPatternAddString) PatternAddString;
    decltype(&::FcPatternCreate) PatternCreate;
    decltype(&::FcPatternDestroy) PatternDestroy;
    decltype(&::FcPatternGetBool) PatternGetBool;
    decltype(&::FcPatternGetDouble) PatternGetDouble;
    decltype(&::FcPatternGetInteger) PatternGetInteger;
    decltype(&::FcPatternGetMatrix) PatternGetMatrix;
    decltype(&::FcPatternGetString) PatternGetString;
};

// Loaded on the first call and kept for the life of the process. A UserError when the
// library cannot be loaded.
const FontconfigLibrary& Fontconfig();

} // namespace zw
