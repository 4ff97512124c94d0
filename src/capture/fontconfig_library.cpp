#include "capture/fontconfig_library.h"

#include "model/user_error.h"

#include <dlfcn.h>

#include <string>

namespace zw {

namespace {

// The library's name for the dynamic loader, as the programs would have named it at start.
constexpr const char* kLibraryName = "libfontconfig.so.1";

[[noreturn]] void CannotLoad() {
    const char* reason = dlerror();
    throw UserError(std::string("Die Bibliothek fontconfig (") + kLibraryName +
                    ") lässt sich nicht laden, ohne sie findet das Programm keine installierte "
                    "Schrift: " +
                    (reason != nullptr ? reason : "unbekannter Grund"));
}

template <typename Function> void Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) {
        CannotLoad();
    }
}

FontconfigLibrary Load() {
    // Never closed: fontconfig's configuration lives as long as the process.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        CannotLoad();
    }
    FontconfigLibrary functions{};
    Bind(library, "FcConfigBuildFonts", functions.ConfigBuildFonts);
    Bind(library, "FcConfigDestroy", functions.ConfigDestroy);
    Bind(library, "FcConfigParseAndLoadFromMemory", functions.ConfigParseAndLoadFromMemory);
    Bind(library, "FcConfigSubstitute", functions.ConfigSubstitute);
    Bind(library, "FcDefaultSubstitute", functions.DefaultSubstitute);
    Bind(library, "FcFontList", functions.FontList);
    Bind(library, "FcFontMatch", functions.FontMatch);
    Bind(library, "FcFontSetDestroy", functions.FontSetDestroy);
    Bind(library, "FcInitLoadConfig", functions.InitLoadConfig);
    Bind(library, "FcNameParse", functions.NameParse);
    Bind(library, "FcObjectSetBuild", functions.ObjectSetBuild);
    Bind(library, "FcObjectSetDestroy", functions.ObjectSetDestroy);
    Bind(library, "FcPatternAddDouble", functions.PatternAddDouble);
    Bind(library, "FcPatternAddInteger", functions.PatternAddInteger);
    Bind(library, "FcPatternAddString", functions.PatternAddString);
    Bind(library, "FcPatternCreate", functions.PatternCreate);
    Bind(library, "FcPatternDestroy", functions.PatternDestroy);
    Bind(library, "FcPatternGetBool", functions.PatternGetBool);
    Bind(library, "FcPatternGetDouble", functions.PatternGetDouble);
    Bind(library, "FcPatternGetInteger", functions.PatternGetInteger);
    Bind(library, "FcPatternGetMatrix", functions.PatternGetMatrix);
    Bind(library, "FcPatternGetString", functions.PatternGetString);
    return functions;
}

} // namespace

const FontconfigLibrary& Fontconfig() {
    static const FontconfigLibrary functions = Load();
    return functions;
}

} // namespace zw
