// Writes the font files the web engine's parity test draws besides the DejaVu fonts, from
// the fixtures the engine's own tests use: a TrueType collection of two DejaVu faces, a
// small bitmap font as OpenType bitmap (.otb) and gzip'd PCF, DejaVu Sans as WOFF2 and
// DejaVu Sans with damaged glyphs.
//   web_fixtures FOLDER
#include "support/bitmap_font_files.h"
#include "support/damaged_font.h"
#include "support/dejavu.h"
#include "support/file_bytes.h"
#include "support/font_collection.h"
#include "support/woff2_font.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: web_fixtures FOLDER\n";
        return 2;
    }
    using namespace zw::testing;
    const std::string folder = argv[1];
    try {
        WriteFileBytes(folder + "/collection.ttc",
                       TrueTypeCollection({FileBytes(DejaVuFile("DejaVuSans.ttf")),
                                           FileBytes(DejaVuFile("DejaVuSerif.ttf"))}));
        const std::vector<BdfFont> strikes = {FullCellBdfFont(), Doubled(FullCellBdfFont())};
        WriteBitmapFont(folder + "/small", strikes, BitmapFormat::Otb);
        WriteBitmapFont(folder + "/small", {FullCellBdfFont()}, BitmapFormat::PcfGz);
        WriteFileBytes(folder + "/DejaVuSans.woff2",
                       Woff2Font(FileBytes(DejaVuFile("DejaVuSans.ttf"))));
        WriteFileBytes(folder + "/damaged.ttf", DamagedDejaVuSans());
    } catch (const std::exception& e) {
        std::cerr << "web_fixtures: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
