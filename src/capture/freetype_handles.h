#pragma once
// Owning handles for the FreeType library and its faces, so that every path out of
// the rasteriser releases them in the right order.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace zw {

struct FtLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using FtLibraryPtr = std::unique_ptr<FT_LibraryRec_, FtLibraryDeleter>;

struct FtFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
// A face must be released before the library that loaded it.
using FtFacePtr = std::unique_ptr<FT_FaceRec_, FtFaceDeleter>;

} // namespace zw
