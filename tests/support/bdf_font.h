#pragma once
// A bitmap font written by a test: BDF, the plain-text format FreeType reads like
// any other bitmap font, with one strike and glyphs drawn as strings ('#' is ink).

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zw::testing {

struct BdfGlyph {
    char32_t code;
    std::vector<std::string> rows; // all as wide as the advance, ascent + descent high
};

struct BdfFont {
    std::string family = "Zeichenwerk Test";
    int pixelSize = 12;
    int ascent = 10;
    int descent = 2;
    bool bold = false;
    bool italic = false;
    // WEIGHT_NAME and the XLFD's weight instead of "Bold" or "Medium", e.g. "SemiBold".
    std::string weightName;
    std::vector<BdfGlyph> glyphs;
};

inline std::string BdfText(const BdfFont& font) {
    const auto line = [](std::string& text, const std::string& part) { text += part + "\n"; };
    std::string text;
    const std::string weight =
        !font.weightName.empty() ? font.weightName : (font.bold ? "Bold" : "Medium");
    const std::string slant = font.italic ? "I" : "R";
    std::string xlfdFamily = font.family;
    for (char& ch : xlfdFamily) {
        ch = ch == '-' ? ' ' : ch;
    }
    line(text, "STARTFONT 2.1");
    line(text, "FONT -zeichenwerk-" + xlfdFamily + "-" + weight + "-" + slant + "-Normal--" +
                   std::to_string(font.pixelSize) + "-0-96-96-C-0-ISO10646-1");
    line(text, "SIZE " + std::to_string(font.pixelSize) + " 72 72");
    std::size_t widest = 1;
    for (const BdfGlyph& glyph : font.glyphs) {
        widest = std::max(widest, glyph.rows.empty() ? 0 : glyph.rows.front().size());
    }
    line(text, "FONTBOUNDINGBOX " + std::to_string(widest) + " " +
                   std::to_string(font.ascent + font.descent) + " 0 -" +
                   std::to_string(font.descent));
    line(text, "STARTPROPERTIES 8");
    line(text, "FAMILY_NAME \"" + font.family + "\"");
    line(text, "WEIGHT_NAME \"" + weight + "\"");
    line(text, "SLANT \"" + slant + "\"");
    line(text, "PIXEL_SIZE " + std::to_string(font.pixelSize));
    line(text, "FONT_ASCENT " + std::to_string(font.ascent));
    line(text, "FONT_DESCENT " + std::to_string(font.descent));
    line(text, "CHARSET_REGISTRY \"ISO10646\"");
    line(text, "CHARSET_ENCODING \"1\"");
    line(text, "ENDPROPERTIES");
    line(text, "CHARS " + std::to_string(font.glyphs.size()));
    for (const BdfGlyph& glyph : font.glyphs) {
        const std::size_t width = glyph.rows.empty() ? 0 : glyph.rows.front().size();
        line(text, "STARTCHAR U" + std::to_string(static_cast<unsigned>(glyph.code)));
        line(text, "ENCODING " + std::to_string(static_cast<unsigned>(glyph.code)));
        line(text, "SWIDTH 500 0");
        line(text, "DWIDTH " + std::to_string(width) + " 0");
        line(text, "BBX " + std::to_string(width) + " " + std::to_string(glyph.rows.size()) +
                       " 0 -" + std::to_string(font.descent));
        line(text, "BITMAP");
        for (const std::string& row : glyph.rows) {
            std::string hex;
            for (std::size_t byte = 0; byte < (width + 7) / 8; ++byte) {
                unsigned bits = 0;
                for (std::size_t bit = 0; bit < 8; ++bit) {
                    const std::size_t col = byte * 8 + bit;
                    if (col < width && row[col] == '#') {
                        bits |= 0x80u >> bit;
                    }
                }
                char two[3];
                std::snprintf(two, sizeof two, "%02X", bits);
                hex += two;
            }
            line(text, hex);
        }
        line(text, "ENDCHAR");
    }
    line(text, "ENDFONT");
    return text;
}

inline void WriteBdf(const std::string& path, const BdfFont& font) {
    std::ofstream(path, std::ios::binary) << BdfText(font);
}

// Four glyphs six pixels wide in a cell of 12 rows: the blank, "A", and the "W" and
// "%" that the fit measures.
inline BdfFont SmallBdfFont() {
    BdfFont font;
    const std::vector<std::string> blank(12, "......");
    font.glyphs = {
        {U' ', blank},
        {U'A',
         {"......", "..##..", ".#..#.", "#....#", "#....#", "######", "#....#", "#....#", "#....#",
          "......", "......", "......"}},
        {U'W',
         {"......", "#....#", "#....#", "#....#", "#.##.#", "#.##.#", "##..##", "##..##", "#....#",
          "......", "......", "......"}},
        {U'%',
         {"......", "##...#", "##..#.", "...#..", "..#...", ".#....", "#...##", "....##", "......",
          "......", "......", "......"}},
    };
    return font;
}

// Six glyphs of known bitmaps that fill the cell from its top row to its bottom row
// and from its first column to the last of the advance, so that every format keeps
// the font's ascent and descent: "|" spans all rows, "_" lies on the bottom row, "g"
// reaches into the descent.
inline BdfFont FullCellBdfFont() {
    BdfFont font = SmallBdfFont();
    font.glyphs.push_back({U'|', std::vector<std::string>(12, "..#...")});
    font.glyphs.push_back({U'_',
                           {"......", "......", "......", "......", "......", "......", "......",
                            "......", "......", "......", "......", "######"}});
    font.glyphs.push_back({U'g',
                           {"......", "......", "......", "......", ".####.", "#....#", "#....#",
                            "#....#", ".#####", ".....#", "#....#", ".####."}});
    return font;
}

// The font twice as large: every pixel becomes two by two, at twice the pixel size.
inline BdfFont Doubled(BdfFont font) {
    font.pixelSize *= 2;
    font.ascent *= 2;
    font.descent *= 2;
    for (BdfGlyph& glyph : font.glyphs) {
        std::vector<std::string> rows;
        for (const std::string& row : glyph.rows) {
            std::string wide;
            for (const char ch : row) {
                wide += std::string(2, ch);
            }
            rows.push_back(wide);
            rows.push_back(wide);
        }
        glyph.rows = rows;
    }
    return font;
}

} // namespace zw::testing
