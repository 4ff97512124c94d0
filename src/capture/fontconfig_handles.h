#pragma once
// Owning handles for fontconfig's patterns and sets, so that every path out of a
// query releases them.

#include "capture/fontconfig_library.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace zw {

struct FcPatternDeleter {
    void operator()(FcPattern* pattern) const { Fontconfig().PatternDestroy(pattern); }
};
using FcPatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

struct FcObjectSetDeleter {
    void operator()(FcObjectSet* set) const { Fontconfig().ObjectSetDestroy(set); }
};
using FcObjectSetPtr = std::unique_ptr<FcObjectSet, FcObjectSetDeleter>;

struct FcFontSetDeleter {
    void operator()(FcFontSet* set) const { Fontconfig().FontSetDestroy(set); }
};
using FcFontSetPtr = std::unique_ptr<FcFontSet, FcFontSetDeleter>;

} // namespace zw
