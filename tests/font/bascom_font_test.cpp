// Reading font texts back: what is refused (with the line and the fault), what is
// accepted, and that a text this program wrote comes out of a read and a write again
// byte for byte.

#include "font/bascom_font.h"

#include "capture/freetype_rasteriser.h"
#include "font/conversion_job.h"
#include "font/font_file.h"
#include "model/code_page.h"
#include "support/dejavu.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace zw {
namespace {

using testing::InkFromRows;
using testing::RowsOf;

// A font of one band, two columns, codes 32..34: a text in CR LF with the given lines
// between the header and "$end asm".
std::string TwoColumnFont(const std::string& glyphLines) {
    return "Tiny:\r\n$asm\r\n.db 1,2,2,0\r\n" + glyphLines + "$end asm\r\n";
}

struct Refusal {
    const char* name;
    std::string text;
    int line;
    std::string fault;
};

TEST(ReadFontText, RefusesATextOutOfFormatNamingTheLineAndTheFault) {
    const std::string twoGlyphs = ".db 0,0 ;  \r\n.db 95,3 ; !\r\n";
    const Refusal cases[] = {
        {"short line", TwoColumnFont(".db 0 ;  \r\n.db 95,3 ; !\r\n"), 4,
         "Die Zeile hat 1 Wert statt 2."},
        {"long line", TwoColumnFont(".db 0,0 ;  \r\n.db 95,3,0 ; !\r\n"), 5,
         "Die Zeile hat 3 Werte statt 2."},
        {"value 256", TwoColumnFont(".db 0,256 ;  \r\n"), 4, "Der Wert 256 ist größer als 255."},
        {"hex value over 255", TwoColumnFont(".db &H100,0 ;  \r\n"), 4,
         "Der Wert &H100 ist größer als 255."},
        {"no value", TwoColumnFont(".db 0,x1 ;  \r\n"), 4,
         "„x1“ ist kein Wert; erlaubt sind Dezimalzahlen, $-Hex ($FE) und &H-Hex (&HFE)."},
        {"empty value", TwoColumnFont(".db 0,,1 ;  \r\n"), 4,
         "Ein Wert fehlt: zwei Kommas folgen aufeinander, oder die Zeile beginnt oder endet "
         "mit einem Komma."},
        {"wrong block size S", "Tiny:\r\n$asm\r\n.db 1,2,3,0\r\n" + twoGlyphs + "$end asm\r\n", 3,
         "Die Blockgröße S ist 3; bei B = 1 und W = 2 muss sie B × W = 2 sein."},
        {"block size not taken mod 256",
         "Tiny:\r\n$asm\r\n.db 2,200,400,0\r\n.db 0\r\n$end asm\r\n", 3,
         "Der Wert 400 ist größer als 255."},
        {"block size over 255 given whole", "Tiny:\r\n$asm\r\n.db 2,200,255,0\r\n$end asm\r\n", 3,
         "Die Blockgröße S ist 255; bei B = 2 und W = 200 muss sie B × W mod 256 = 144 sein."},
        {"header of three values", "Tiny:\r\n$asm\r\n.db 1,2,2\r\n" + twoGlyphs + "$end asm\r\n", 3,
         "Die Kopfzeile hat 3 Werte statt 4 (B, W, S, d)."},
        {"no header", "Tiny:\r\n$asm\r\n", 3, "Die Kopfzeile „.db B,W,S,d“ fehlt."},
        {"header not a .db line", "Tiny:\r\n$asm\r\n.dw 1,2,2,0\r\n$end asm\r\n", 3,
         "Statt der Kopfzeile „.db B,W,S,d“ steht hier „.dw 1,2,2,0“."},
        {"missing $end asm", "Tiny:\r\n$asm\r\n.db 1,2,2,0\r\n" + twoGlyphs, 6,
         "„$end asm“ fehlt am Ende des Fonts."},
        {"missing $asm", "Tiny:\r\n.db 1,2,2,0\r\n" + twoGlyphs + "$end asm\r\n", 2,
         "„$asm“ fehlt: es muss in der Zeile nach dem Fontnamen stehen."},
        {"label starting with a digit", "1Tiny:\r\n$asm\r\n.db 1,2,2,0\r\n$end asm\r\n", 1,
         "Am Anfang des Fontnamens steht das Zeichen „1“. Ein BASCOM-Label beginnt mit einem "
         "Buchstaben (A–Z, a–z), danach folgen nur Buchstaben, Ziffern oder „_“."},
        {"label without a colon", "' made by hand\r\nTiny\r\n$asm\r\n", 2,
         "Statt des Fontnamens mit Doppelpunkt (etwa „MyFont8x16:“) steht hier „Tiny“."},
        {"a colon alone", ":\r\n$asm\r\n", 1,
         "Statt des Fontnamens mit Doppelpunkt (etwa „MyFont8x16:“) steht hier „:“."},
        {"empty text", "", 1, "Der Text enthält keinen Font: der Fontname mit „:“ fehlt."},
        {"comments only", "' a\r\n\r\n' b\r\n", 3,
         "Der Text enthält keinen Font: der Fontname mit „:“ fehlt."},
        {"blank line among the glyphs", TwoColumnFont(".db 0,0 ;  \r\n\r\n.db 95,3 ; !\r\n"), 5,
         "Leere Zeile zwischen den Zeichen: bis „$end asm“ steht für jedes Zeichen eine "
         "„.db“-Zeile."},
        {"other text among the glyphs", TwoColumnFont(".db 0,0 ;  \r\n$end\r\n"), 5,
         "Statt einer Zeichenzeile „.db …“ oder „$end asm“ steht hier „$end“."},
        {"no glyph line", TwoColumnFont(""), 4,
         "Der Font enthält kein Zeichen: auf die Kopfzeile folgt gleich „$end asm“."},
        {"text after $end asm", TwoColumnFont(twoGlyphs) + "\r\nSETFONT Tiny\r\n", 8,
         "Nach „$end asm“ steht noch „SETFONT Tiny“; dort endet der Font."},
        {"a code beyond 255",
         [] {
             std::string lines;
             for (int code = 32; code <= 256; ++code) {
                 lines += ".db 0,0\r\n";
             }
             return TwoColumnFont(lines);
         }(),
         4 + 256 - 32,
         "Eine Zeichenzeile zu viel: der Font reicht höchstens bis Code 255; danach "
         "muss „$end asm“ stehen."},
    };
    for (const Refusal& c : cases) {
        try {
            ReadFontText(c.text);
            ADD_FAILURE() << c.name << ": read without a fault";
        } catch (const FontTextError& e) {
            EXPECT_EQ(e.line(), c.line) << c.name;
            EXPECT_EQ(e.what(), c.fault) << c.name;
        }
    }
}

TEST(ReadFontText, QuotesALongOrForeignLineShortAndInUtf8) {
    const CodePage& cyrillic = CodePage::of(CodePageId::Windows1251);
    try {
        // "Шрифт" in Windows-1251, then more than the 40 characters a message shows.
        ReadFontText("\xD8\xF0\xE8\xF4\xF2 0123456789012345678901234567890123456789\r\n", cyrillic);
        ADD_FAILURE() << "read without a fault";
    } catch (const FontTextError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Statt des Fontnamens mit Doppelpunkt (etwa „MyFont8x16:“) steht hier "
                  "„Шрифт 0123456789012345678901234567890123…“.");
    }
}

struct Accepted {
    const char* name;
    std::string text;
    int spacing;
    int firstGlyphLine;
    std::vector<std::string> leadingComments;
    ValueFormat format;
};

TEST(ReadFontText, AcceptsTheVariantsOfHandWrittenAndForeignTexts) {
    // Code 32 blank, code 33 ("!") the columns 95 = rows 0-4 and 6, and 3 = rows 0-1.
    const std::vector<std::string> exclamation = {"**", "**", "*.", "*.", "*.", "..", "*.", ".."};
    const Accepted cases[] = {
        {"CR LF, decimal",
         TwoColumnFont(".db 0,0 ;  \r\n.db 95,3 ; !\r\n"),
         0,
         3,
         {},
         ValueFormat::Dezimal},
        {"LF line ends",
         "Tiny:\n$asm\n.db 1,2,2,0\n.db 0,0 ;  \n.db 95,3 ; !\n$end asm\n",
         0,
         3,
         {},
         ValueFormat::Dezimal},
        {"&H values in either case",
         "Tiny:\n$asm\n.db &H1,&h2,&H02,&H2\n.db &H0,&h00\n.db &H5f,&h3\n$end asm",
         2,
         3,
         {},
         ValueFormat::Hex},
        {"$ values",
         "Tiny:\r\n$asm\r\n.db $01,$02,$02,$00\r\n.db $00,$00\r\n.db $5F,$3 ; "
         "!\r\n$end asm\r\n",
         0,
         3,
         {},
         ValueFormat::Hex},
        {"comment lines and blank lines before the label",
         "' Tiny font\r\n\r\n  ' by hand\r\nTiny:\r\n$asm\r\n.db 1,2,2,0\r\n.db 0,0\r\n.db "
         "95,3\r\n$end asm\r\n",
         0,
         6,
         {"' Tiny font", "  ' by hand"},
         ValueFormat::Dezimal},
        {"another case and more blanks, blank lines after the end",
         "  Tiny:  \r\n$ASM\r\n.DB 1 , 2 , 2 , 4 ; header\r\n\t.db 0,0\r\n.Db  95, 3 ;\r\n$End   "
         "Asm\r\n\r\n  \r\n",
         4,
         3,
         {},
         ValueFormat::Dezimal},
    };
    for (const Accepted& c : cases) {
        try {
            const BascomFont font = ReadFontText(c.text);
            EXPECT_EQ(font.label, "Tiny") << c.name;
            EXPECT_EQ(font.bands, 1) << c.name;
            EXPECT_EQ(font.width, 2) << c.name;
            EXPECT_EQ(font.spacing, c.spacing) << c.name;
            EXPECT_EQ(font.lastCode(), 33) << c.name;
            EXPECT_EQ(font.firstGlyphLine, c.firstGlyphLine) << c.name;
            EXPECT_EQ(font.leadingComments, c.leadingComments) << c.name;
            EXPECT_EQ(font.valueFormat, c.format) << c.name;
            EXPECT_EQ(RowsOf(font.glyph(32)), std::vector<std::string>(8, "..")) << c.name;
            EXPECT_EQ(RowsOf(font.glyph(33)), exclamation) << c.name;
        } catch (const FontTextError& e) {
            ADD_FAILURE() << c.name << ": line " << e.line() << ": " << e.what();
        }
    }
}

TEST(ReadFontText, PlacesTheBandsOfATallFontBelowOneAnother) {
    // Two bands, three columns: band 0 then band 1, each left to right, bit 0 on top.
    const BascomFont font =
        ReadFontText("Tall:\n$asm\n.db 2,3,6,0\n.db 1,0,128,0,255,1 ; \n$end asm\n");
    EXPECT_EQ(RowsOf(font.glyph(32)),
              (std::vector<std::string>{"*..", "...", "...", "...", "...", "...", "...", "..*",
                                        ".**", ".*.", ".*.", ".*.", ".*.", ".*.", ".*.", ".*."}));
}

TEST(ReadFontText, TakesAFontOfWidthZeroAsTheConversionWritesIt) {
    const BascomFont font = ReadFontText("Empty:\r\n$asm\r\n.db 1,0,0,0\r\n.db \r\n.db "
                                         "\r\n$end asm\r\n");
    EXPECT_EQ(font.width, 0);
    EXPECT_EQ(font.lastCode(), 33);
    EXPECT_EQ(
        WriteFontText(font, ValueFormat::Dezimal, CodePage::of(CodePageId::Windows1252)),
        (std::vector<std::string>{"Empty:", "$asm", ".db 1,0,0,0", ".db ", ".db ", "$end asm"}));
}

TEST(WriteFontText, NormalisesValuesHeaderAndComments) {
    // Hex header, "&H" values, comments of another kind, LF: written as the conversion
    // writes, with the character of each code as its comment (none for "(").
    const std::string text = "' kept\n"
                             "Tiny:\n$asm\n.db $1,$2,$2,&H3\n.db 0,0 ; space\n"
                             ".db &H5F,&H3\n.db 0,0 ; quote\n";
    std::string lines = text;
    for (int code = 35; code <= 40; ++code) {
        lines += ".db 0,1\n";
    }
    lines += "$end asm\n";
    const BascomFont font = ReadFontText(lines);
    const std::vector<std::string> written =
        WriteFontText(font, ValueFormat::Dezimal, CodePage::of(CodePageId::Windows1252));
    const std::vector<std::string> expected = {
        "' kept",       "Tiny:",        "$asm",        ".db 1,2,2,3", ".db 0,0 ;  ",
        ".db 95,3 ; !", ".db 0,0 ; \"", ".db 0,1 ; #", ".db 0,1 ; $", ".db 0,1 ; %",
        ".db 0,1 ; &",  ".db 0,1 ; '",  ".db 0,1 ; ",  "$end asm"};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(WriteFontText(font, ValueFormat::Hex, CodePage::of(CodePageId::Windows1252))[5],
              ".db $5F,$03 ; !");
}

// Font texts as the conversion writes them, from a real font, so the round trip meets
// every comment rule: the space, "(", ")" and "_" without a character, control codes
// and undefined bytes of the code page, codes drawn as the space, a command comment,
// both value formats, a size field over 255 and a spacing.
struct RoundTrip {
    const char* name;
    int pointSize;
    CodePageId codePage;
    std::vector<int> blankCodes;
    ValueFormat format;
    bool commandComment;
    int last;
};

TEST(WriteFontText, GivesBackEveryByteOfATextTheConversionWrote) {
    const RoundTrip cases[] = {
        {"decimal, Windows-1252",
         10,
         CodePageId::Windows1252,
         {},
         ValueFormat::Dezimal,
         false,
         255},
        {"HEX with blank codes and the command",
         10,
         CodePageId::Windows1252,
         {65, 127, 129, 160, 255},
         ValueFormat::Hex,
         true,
         255},
        {"Windows-1251 with its undefined byte",
         8,
         CodePageId::Windows1251,
         {200},
         ValueFormat::Dezimal,
         true,
         255},
        {"CP437 with control characters", 8, CodePageId::Dos437, {}, ValueFormat::Hex, false, 255},
        {"size field over 255", 40, CodePageId::Windows1252, {}, ValueFormat::Dezimal, false, 40},
    };
    for (const RoundTrip& c : cases) {
        FontSpec spec;
        spec.file = testing::DejaVuFile("DejaVuSans.ttf");
        spec.pointSize = c.pointSize;
        spec.charset = c.codePage;
        ConversionJob job(std::make_unique<FreeTypeRasteriser>());
        job.setFont(spec);
        RunSettings settings;
        settings.to = c.last;
        settings.blankCodes = c.blankCodes;
        settings.format = c.format;
        settings.commandComment = c.commandComment;
        job.setSettings(settings);
        job.start();
        const FontText text = job.convert();
        const std::string bytes = JoinLinesCrLf(text.lines);

        const CodePage& codePage = CodePage::of(c.codePage);
        const BascomFont font = ReadFontText(bytes, codePage);
        EXPECT_EQ(JoinLinesCrLf(WriteFontText(font, c.format, codePage)), bytes) << c.name;
        EXPECT_EQ(font.firstGlyphLine, c.commandComment ? 4 : 3) << c.name;
        EXPECT_EQ(font.valueFormat, c.format) << c.name;
        EXPECT_EQ(font.blankCodes, c.blankCodes) << c.name;
    }
}

} // namespace
} // namespace zw
