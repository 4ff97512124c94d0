#pragma once
// Owning handles for the FreeType library and its faces, so that every path out of
// the rasteriser releases them in the right order.

#include "capture/rasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace zw {

struct FtLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using FtLibraryPtr = std::unique_ptr<FT_LibraryRec_, FtLibraryDeleter>;

// A FreeType library of its own; throws CaptureError when FreeType cannot start.
inline FtLibraryPtr StartFreeType() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        throw CaptureError("Die Schriftbibliothek FreeType lässt sich nicht starten.");
    }
    return FtLibraryPtr(library);
}

struct FtFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
// A face must be released before the library that loaded it.
using FtFacePtr = std::unique_ptr<FT_FaceRec_, FtFaceDeleter>;

} // namespace zw
