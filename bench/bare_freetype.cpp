// The yardstick for zeichenwerk-cli: FreeType alone renders the 224 glyphs of
// 32..255 monochrome once and writes their bitmaps as text, with nothing else.
//
//   bare_freetype FONTFILE POINTS OUTFILE

#include "model/code_page.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bare_freetype FONTFILE POINTS OUTFILE\n");
        return 2;
    }
    const int points = std::atoi(argv[2]);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "bare_freetype: cannot load %s\n", argv[1]);
        return 1;
    }
    // The same pixel size as the rasteriser: 96 dots per inch.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(points * 96.0 / 72.0)));

    std::string text;
    const zw::CodePage& western = zw::CodePage::of(zw::CodePageId::Windows1252);
    for (int code = 32; code <= 255; ++code) {
        const auto codePoint = western.toUnicode(static_cast<unsigned char>(code));
        if (FT_Load_Char(face, codePoint.value_or(0), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
            continue;
        }
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        text += std::to_string(code) + "\n";
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* bits = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                text += (bits[col / 8] & (0x80 >> (col % 8))) != 0 ? '*' : '.';
            }
            text += '\n';
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "bare_freetype: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
