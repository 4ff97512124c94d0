#include "font/code_page_guess.h"

#include <gtest/gtest.h>

#include <string>

namespace zw {
namespace {

// A tiny font text with `comments` before the label and one glyph line per code from
// 32 to 255, each named by its own byte after ";" as the conversion writes it.
std::string FontTextWith(const std::string& comments) {
    std::string text = comments + "zeichen:\r\n$asm\r\n.db 1,1,1,0\r\n";
    for (int code = 32; code <= 255; ++code) {
        text += ".db 0 ; ";
        text += static_cast<char>(code);
        text += "\r\n";
    }
    return text + "$end asm\r\n";
}

TEST(CodePageGuess, OffersTheCodePageTheCommentsWereWrittenIn) {
    // "für Größe", then a double rule of box drawing, as written under DOS (CP437).
    const std::string dos = FontTextWith("' Zeichensatz f\x81r LCD, Gr\x94\xE1"
                                         "e 8x8\r\n"
                                         "' \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n");
    EXPECT_EQ(BetterCodePageForComments(dos, CodePageId::Windows1252), CodePageId::Dos437);
    EXPECT_EQ(BetterCodePageForComments(dos, CodePageId::Dos437), std::nullopt);

    // The same words in Windows-1252, and in Windows-1251 with Cyrillic words.
    const std::string windows = FontTextWith("' Zeichensatz f\xFCr LCD, Gr\xF6\xDF"
                                             "e 8x8\r\n");
    EXPECT_EQ(BetterCodePageForComments(windows, CodePageId::Windows1252), std::nullopt);
    const std::string cyrillic = FontTextWith("' \xD8\xF0\xE8\xF4\xF2 \xE4\xEB\xFF LCD\r\n");
    EXPECT_EQ(BetterCodePageForComments(cyrillic, CodePageId::Windows1251), std::nullopt);
}

TEST(CodePageGuess, GlyphCommentsNamingTheirOwnCodeSayNothing) {
    // Every code 32..255 named by its own byte: 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
    // undefined in Windows-1252, yet such a file was written in it.
    const std::string fullRange = FontTextWith("");
    EXPECT_EQ(BetterCodePageForComments(fullRange, CodePageId::Windows1252), std::nullopt);
    // One stray undefined byte in a comment is not enough to ask.
    const std::string stray = FontTextWith("' Zeichen \x81\r\n");
    EXPECT_EQ(BetterCodePageForComments(stray, CodePageId::Windows1252), std::nullopt);
}

} // namespace
} // namespace zw
