// Reading font texts back: what is refused (with the line and the fault), what is
// accepted, and that a text this program wrote comes out of a read and a write again
// byte for byte.

#include "font/bascom_font.h"

#include "capture/freetype_rasteriser.h"
#include "font/conversion_job.h"
#include "font/font_file.h"
#include "model/code_page.h"
#include "model/utf8.h"
#include "support/dejavu.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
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

// One text that is not a font, with the line to be blamed, counted from 1, and the complete
// message. The words are compared whole, so a change of wording in the reader has to be repeated
// here.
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
        {"header of five values", "Tiny:\r\n$asm\r\n.db 1,2,2,0,0\r\n" + twoGlyphs + "$end asm\r\n",
         3, "Die Kopfzeile hat 5 Werte statt 4 (B, W, S, d)."},
        {"no header", "Tiny:\r\n$asm\r\n", 3, "Die Kopfzeile „.db B,W,S,d“ fehlt."},
        // No glyph of such a header holds a pixel; the conversion never writes one.
        {"no band", "Tiny:\r\n$asm\r\n.db 0,5,0,0\r\n.db \r\n$end asm\r\n", 3,
         "Die Kopfzeile nennt B = 0 Bänder: ein Font ist mindestens ein Band (8 Zeilen) hoch, "
         "dies ist keiner."},
        {"no column", "Tiny:\r\n$asm\r\n.db 1,0,0,0\r\n.db \r\n.db \r\n$end asm\r\n", 3,
         "Die Kopfzeile nennt W = 0 Spalten: ein Font ist mindestens eine Spalte breit, dies "
         "ist keiner."},
        {"neither band nor column", "' by hand\r\nTiny:\r\n$asm\r\n.db 0,0,0,0\r\n$end asm\r\n", 4,
         "Die Kopfzeile nennt B = 0 Bänder: ein Font ist mindestens ein Band (8 Zeilen) hoch, "
         "dies ist keiner."},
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
        {"a glyph line after $end asm", TwoColumnFont(twoGlyphs) + ".db 0,0\r\n", 7,
         "Nach „$end asm“ steht noch „.db 0,0“; dort endet der Font."},
        {"^Z with a line after it", TwoColumnFont(twoGlyphs) + "\x1A\r\n\r\n", 7,
         "Nach „$end asm“ steht noch „\\x1A“; dort endet der Font."},
        {"^Z before $end asm", TwoColumnFont(twoGlyphs + "\x1A\r\n"), 6,
         "Statt einer Zeichenzeile „.db …“ oder „$end asm“ steht hier „\\x1A“."},
        {"^Z ending a glyph line", TwoColumnFont(".db 0,0\x1A\r\n"), 4,
         "„0\\x1A“ ist kein Wert; erlaubt sind Dezimalzahlen, $-Hex ($FE) und &H-Hex (&HFE)."},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF" + TwoColumnFont(twoGlyphs), 1,
         "Der Text beginnt mit einer UTF-8-Byte-Order-Mark (EF BB BF); BASCOM liest Fonttexte "
         "ohne sie. Bitte den Text ohne sie in Windows-1252 speichern."},
        {"byte order mark before a comment",
         "\xEF\xBB\xBF' made elsewhere\r\n" + TwoColumnFont(twoGlyphs), 1,
         "Der Text beginnt mit einer UTF-8-Byte-Order-Mark (EF BB BF); BASCOM liest Fonttexte "
         "ohne sie. Bitte den Text ohne sie in Windows-1252 speichern."},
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
    // The reader needs the code page not just for the glyph comments but also for its messages:
    // the bytes it quotes are in that code page, while the message is UTF-8.
    const CodePage& cyrillic = CodePage::of(CodePageId::Windows1251);
    try {
        // "Шрифт" in Windows-1251, then more than the 40 characters a message shows.
        ReadFontText("\xD8\xF0\xE8\xF4\xF2 0123456789012345678901234567890123456789\r\n", cyrillic);
        ADD_FAILURE() << "read without a fault";
    } catch (const FontTextError& e) {
        // The 40 characters shown are the five Cyrillic letters, the blank and 34 digits, followed
        // by "…". Characters are counted, not bytes: in UTF-8 the same piece takes 10 + 1 + 34 =
        // 45 bytes.
        EXPECT_EQ(std::string(e.what()),
                  "Statt des Fontnamens mit Doppelpunkt (etwa „MyFont8x16:“) steht hier "
                  "„Шрифт 0123456789012345678901234567890123…“.");
    }
}

// A variant that has to be read, with the fields in which the variants differ. Label, bands, width
// and glyphs are the same throughout and are checked against fixed values in the loop.
struct Accepted {
    const char* name;
    std::string text;
    int spacing;
    // An index counted from 0, unlike the line of a FontTextError. With the label, $asm and the
    // header at 0 to 2 the first glyph is at 3; three lines before the label make it 6.
    int firstGlyphLine;
    // The comment lines as they stand, leading blanks included. A blank line between them is
    // skipped and leaves no entry, yet still counts in firstGlyphLine.
    std::vector<std::string> leadingComments;
    ValueFormat format;
};

TEST(ReadFontText, AcceptsTheVariantsOfHandWrittenAndForeignTexts) {
    // Code 32 blank, code 33 ("!") the columns 95 = rows 0-4 and 6, and 3 = rows 0-1.
    const std::vector<std::string> exclamation = {"**", "**", "*.", "*.", "*.", "..", "*.", ".."};
    // Between them the cases vary the line ends, the case of the keywords, blanks around values,
    // the notation of numbers, comments behind a line and what may follow "$end asm". Since the
    // glyphs are the same in each, a variant that is read differently shows at once.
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
        {"a DOS end-of-file byte after $end asm",
         TwoColumnFont(".db 0,0 ;  \r\n.db 95,3 ; !\r\n") + "\x1A",
         0,
         3,
         {},
         ValueFormat::Dezimal},
        {"^Z after blank lines and before a final line break",
         TwoColumnFont(".db 0,0\r\n.db 95,3\r\n") + "\r\n  \r\n\x1A\r\n",
         0,
         3,
         {},
         ValueFormat::Dezimal},
        {"^Z right after $end asm",
         "Tiny:\n$asm\n.db 1,2,2,0\n.db 0,0\n.db 95,3\n$end asm\x1A",
         0,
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
            // The text does not state its last code. It follows from the number of glyph lines,
            // which start at code 32: two lines end at 32 + 2 - 1 = 33.
            EXPECT_EQ(font.lastCode(), 33) << c.name;
            EXPECT_EQ(font.firstGlyphLine, c.firstGlyphLine) << c.name;
            EXPECT_EQ(font.leadingComments, c.leadingComments) << c.name;
            EXPECT_EQ(font.valueFormat, c.format) << c.name;
            // Glyphs are asked for by code, not by position in the text. One band is eight rows
            // high, so a blank glyph of width 2 has eight rows of "..".
            EXPECT_EQ(RowsOf(font.glyph(32)), std::vector<std::string>(8, "..")) << c.name;
            EXPECT_EQ(RowsOf(font.glyph(33)), exclamation) << c.name;
        } catch (const FontTextError& e) {
            // A fault is caught for each case, so one refused variant does not hide the others,
            // and the report gives the line and the reason that the reader saw.
            ADD_FAILURE() << c.name << ": line " << e.line() << ": " << e.what();
        }
    }
}

TEST(ReadFontText, PlacesTheBandsOfATallFontBelowOneAnother) {
    // Two bands, three columns: band 0 then band 1, each left to right, bit 0 on top.
    const BascomFont font =
        ReadFontText("Tall:\n$asm\n.db 2,3,6,0\n.db 1,0,128,0,255,1 ; \n$end asm\n");
    // The six values are 1, 0, 128 for band 0 and 0, 255, 1 for band 1. Column 0 has bit 0 of band
    // 0, which is row 0. Column 1 has the whole of band 1, rows 8 to 15. Column 2 has bit 7 of
    // band 0 and bit 0 of band 1, rows 7 and 8. Bands read in the wrong order or bits from the
    // bottom would give another picture.
    EXPECT_EQ(RowsOf(font.glyph(32)),
              (std::vector<std::string>{"*..", "...", "...", "...", "...", "...", "...", "..*",
                                        ".**", ".*.", ".*.", ".*.", ".*.", ".*.", ".*.", ".*."}));
}

TEST(WriteFontText, NormalisesValuesHeaderAndComments) {
    // Hex header, "&H" values, comments of another kind, LF: written as the conversion
    // writes, with the character of each code as its comment (none for "(").
    const std::string text = "' kept\n"
                             "Tiny:\n$asm\n.db $1,$2,$2,&H3\n.db 0,0 ; space\n"
                             ".db &H5F,&H3\n.db 0,0 ; quote\n";
    std::string lines = text;
    // The text above ends with code 34, so these six lines are codes 35 to 40. The last is "(",
    // the code whose comment is written without a character.
    for (int code = 35; code <= 40; ++code) {
        lines += ".db 0,1\n";
    }
    lines += "$end asm\n";
    const BascomFont font = ReadFontText(lines);
    const std::vector<std::string> written =
        WriteFontText(font, ValueFormat::Dezimal, CodePage::of(CodePageId::Windows1252));
    // The comment line before the label is kept as it stood. Behind the values the words "space"
    // and "quote" give way to the characters themselves, and the header's mixed notation becomes
    // 1,2,2,3. Code 40 ends in "; " with nothing after it.
    const std::vector<std::string> expected = {
        "' kept",       "Tiny:",        "$asm",        ".db 1,2,2,3", ".db 0,0 ;  ",
        ".db 95,3 ; !", ".db 0,0 ; \"", ".db 0,1 ; #", ".db 0,1 ; $", ".db 0,1 ; %",
        ".db 0,1 ; &",  ".db 0,1 ; '",  ".db 0,1 ; ",  "$end asm"};
    EXPECT_EQ(written, expected);
    // Index 5 is the line of code 33, after the kept comment, the label, $asm, the header and code
    // 32. The value read as &H3 comes out as $03: hex is written with "$" and two digits.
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
    // The codes that the conversion draws as the space. The test expects the reader to find the
    // same list again, in the same order.
    std::vector<int> blankCodes;
    ValueFormat format;
    bool commandComment;
    // The last code converted. The case at 40 pt stops at 40, which is enough for its purpose,
    // since the size field depends on the cell and not on the number of glyphs.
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
        // The job takes over the rasteriser through the unique_ptr. Font and settings are handed
        // over before start, and convert then returns the finished text.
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
        // Joined to bytes before reading, so that the comparison covers the line ends and the last
        // line break as well as the lines.
        const std::string bytes = JoinLinesCrLf(text.lines);

        const CodePage& codePage = CodePage::of(c.codePage);
        const BascomFont font = ReadFontText(bytes, codePage);
        // Reading and writing use the code page of the conversion, because the comment behind each
        // glyph shows the character that its code has there. Another page would give other
        // comments for the same values.
        EXPECT_EQ(JoinLinesCrLf(WriteFontText(font, c.format, codePage)), bytes) << c.name;
        // The command comment is one more line above the label and moves the first glyph from
        // index 3 to 4.
        EXPECT_EQ(font.firstGlyphLine, c.commandComment ? 4 : 3) << c.name;
        EXPECT_EQ(font.valueFormat, c.format) << c.name;
        // The reader receives the bytes and the code page and nothing of the settings, so these
        // codes can come from nowhere but the text itself.
        EXPECT_EQ(font.blankCodes, c.blankCodes) << c.name;
    }
}

// What may come before the label is bounded, so that neither a text of nothing but
// comment or blank lines is walked to its end nor a font is written again larger than
// a font text file can be. A text at each limit is still a font.
TEST(ReadFontText, BoundsWhatComesBeforeTheLabel) {
    // A complete font of five lines with the single code 32. The cases put their lines in front of
    // it, so the limits are met before the reader gets to the label.
    const std::string font = TwoColumnFont(".db 0,0\r\n");
    const auto repeated = [](const std::string& line, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += line;
        }
        return text;
    };
    // 2048 bytes of comment, without the line end: 512 of them are 1 MiB.
    const std::string longComment = "'" + std::string(2047, 'x') + "\r\n";
    struct Case {
        const char* name;
        std::string text;
        int line; // 0: read
        std::string fault;
    };
    const std::string tooManyLines = "Vor dem Fontnamen stehen mehr als 1000 Kommentar- und "
                                     "Leerzeilen; so viele hat kein Fonttext.";
    const std::string tooMuchComment = "Die Kommentarzeilen vor dem Fontnamen sind zusammen "
                                       "länger als 1048576 Bytes (1 MiB); so viel Kommentar hat "
                                       "kein Fonttext.";
    const Case cases[] = {
        {"1000 comment lines", repeated("' a\r\n", 1000) + font, 0, ""},
        {"1001 comment lines", repeated("' a\r\n", 1001) + font, 1001, tooManyLines},
        {"1000 blank and comment lines", repeated("\n' a\n", 500) + font, 0, ""},
        {"1001 blank lines", repeated("\n", 1001) + font, 1001, tooManyLines},
        {"a comment line too many among many", repeated("' a\r\n", 2000) + font, 1001,
         tooManyLines},
        {"1 MiB of comments", repeated(longComment, 512) + font, 0, ""},
        {"a byte more than 1 MiB of comments",
         repeated(longComment, 511) + "'" + std::string(2048, 'x') + "\r\n" + font, 512,
         tooMuchComment},
    };
    for (const Case& c : cases) {
        try {
            const BascomFont read = ReadFontText(c.text);
            EXPECT_EQ(c.line, 0) << c.name << ": read";
            EXPECT_EQ(read.label, "Tiny") << c.name;
            // The glyph is the last line but one, before "$end asm", so its index from 0 is the
            // number of lines less 2. With 1000 comment lines the text has 1005 lines and the
            // glyph is at index 1003, after the label, $asm and the header at 1000 to 1002.
            EXPECT_EQ(read.firstGlyphLine, static_cast<int>(SplitMemoLines(c.text).size()) - 2)
                << c.name;
        } catch (const FontTextError& e) {
            EXPECT_EQ(e.line(), c.line) << c.name << ": " << e.what();
            EXPECT_EQ(e.what(), c.fault) << c.name;
        }
    }
}

// Lines are counted with CR LF, as this program saves a text: what is read can be saved
// and opened again, also when it came with LF line ends.
TEST(ReadFontText, RefusesATextThatSavedWouldOutgrowAFontTextFile) {
    const std::string font = TwoColumnFont(".db 0,0\r\n");
    // A blank line after the font that brings the text to exactly the limit.
    std::string text = font + std::string(kMaxFontTextBytes - font.size() - 2, ' ') + "\r\n";
    // Makes sure of the arithmetic above, where the 2 stands for the CR LF that ends the line of
    // blanks. A text that missed the limit by a byte would test nothing about it.
    ASSERT_EQ(text.size(), kMaxFontTextBytes);
    EXPECT_NO_THROW(ReadFontText(text));

    // As many bytes, but the first line ends in LF: saved with CR LF, a byte too many.
    text.replace(text.find("\r\n"), 2, "\n");
    // Taking out one CR made the font a byte shorter, so the line of blanks now starts at
    // font.size() - 1. One more blank there brings the text back to the limit. Counted with CR LF
    // throughout, it is one byte above.
    text.insert(font.size() - 1, " ");
    ASSERT_EQ(text.size(), kMaxFontTextBytes);
    try {
        ReadFontText(text);
        ADD_FAILURE() << "read";
    } catch (const FontTextError& e) {
        // The five lines of the font still fit; the count passes the limit in the line of blanks,
        // which is the sixth.
        EXPECT_EQ(e.line(), 6);
        EXPECT_EQ(std::string(e.what()),
                  "Mit CR LF als Zeilenende, wie dieses Programm Fonttexte speichert, wird der "
                  "Text hier größer als 67108864 Bytes (64 MiB); so groß ist kein Fonttext.");
    }
}

// BASCOM takes the header of a font whose character needs more than the size field's
// byte, or whose spacing is wider than a character, but gets it wrong: the reader
// says so as the conversion would, and stays quiet about an ordinary font.
TEST(ReadFontText, WarnsAboutAHeaderBascomWouldGetWrong) {
    // Builds a font with a single glyph of zeros and the header under test. The size field is
    // computed as B × W mod 256, so the text is a valid one and a warning is the most that can
    // come of it.
    const auto fontWithHeader = [](int bands, int width, int spacing) {
        std::string line = ".db 0";
        // Starts at 1 because line already holds the first zero. For 2 bands of 8 columns it adds
        // 15 more, which gives the 16 values the header announces.
        for (int i = 1; i < bands * width; ++i) {
            line += ",0";
        }
        return "Wide:\r\n$asm\r\n.db " + std::to_string(bands) + "," + std::to_string(width) + "," +
               std::to_string(bands * width % 256) + "," + std::to_string(spacing) + "\r\n" + line +
               "\r\n$end asm\r\n";
    };
    const std::string sizeField456 =
        "Ein Zeichen belegt 8 × 57 = 456 Bytes, das Größenfeld der Kopfzeile fasst aber höchstens "
        "255. BASCOM findet die Zeichen dieses Fonts nicht; bitte die Zeichenzelle verkleinern.";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> warnings;
    };
    // The cases stand on both sides of each limit: 5 × 51 = 255 bytes are quiet and 8 × 32 = 256
    // are not; a spacing equal to the width is quiet and one column more is not. Where both apply,
    // the size field comes first, since the lists are compared in order.
    const Case cases[] = {
        {"ordinary fixed font", fontWithHeader(2, 8, 0), {}},
        {"TT font spaced by the width", fontWithHeader(2, 8, 8), {}},
        {"255 bytes a character", fontWithHeader(5, 51, 1), {}},
        {"456 bytes a character, S = 200", fontWithHeader(8, 57, 0), {sizeField456}},
        {"256 bytes a character, S = 0",
         fontWithHeader(8, 32, 0),
         {"Ein Zeichen belegt 8 × 32 = 256 Bytes, das Größenfeld der Kopfzeile fasst aber "
          "höchstens 255. BASCOM findet die Zeichen dieses Fonts nicht; bitte die Zeichenzelle "
          "verkleinern."}},
        {"spacing wider than a character",
         fontWithHeader(2, 8, 9),
         {"Der Zeichenabstand d = 9 der Kopfzeile ist größer als die Zeichenbreite W = 8: BASCOM "
          "setzt zwischen je zwei Zeichen 9 leere Spalten, mehr als ein ganzes Zeichen breit "
          "ist."}},
        {"both",
         fontWithHeader(8, 57, 60),
         {sizeField456, "Der Zeichenabstand d = 60 der Kopfzeile ist größer als die "
                        "Zeichenbreite W = 57: BASCOM setzt zwischen je zwei Zeichen 60 leere "
                        "Spalten, mehr als ein ganzes Zeichen breit ist."}},
    };
    for (const Case& c : cases) {
        try {
            // A questionable header is no fault: the font is still returned, and the remarks
            // travel with it in warnings. An ordinary font must give an empty list.
            EXPECT_EQ(ReadFontText(c.text).warnings, c.warnings) << c.name;
        } catch (const FontTextError& e) {
            ADD_FAILURE() << c.name << ": line " << e.line() << ": " << e.what();
        }
    }
}

// DejaVu Sans at 40 pt: a character of more bytes than the size field holds.
FontText DejaVuSansAt40(int last) {
    FontSpec spec;
    spec.file = testing::DejaVuFile("DejaVuSans.ttf");
    spec.pointSize = 40;
    ConversionJob job(std::make_unique<FreeTypeRasteriser>());
    job.setFont(spec);
    RunSettings settings;
    // Few codes are enough: with 40 as the last one, nine glyphs are drawn, and the size of a
    // character is what the warning is about.
    settings.to = last;
    job.setSettings(settings);
    job.start();
    return job.convert();
}

TEST(ReadFontText, WarnsAboutTheSizeFieldInTheConversionsWords) {
    const FontText text = DejaVuSansAt40(40);
    std::vector<std::string> conversionWarnings;
    // The run may report other things as well, so its warnings are picked by kind. The reader's
    // list is then compared with these alone.
    for (const RunWarning& warning : text.warnings) {
        if (warning.kind == RunWarning::Kind::SizeFieldOverflow) {
            conversionWarnings.push_back(warning.text);
        }
    }
    // Exactly one, checked before the comparison: if the conversion had not warned at all, two
    // empty lists would be equal and the test would pass without having shown anything.
    ASSERT_EQ(conversionWarnings.size(), 1u);
    EXPECT_EQ(ReadFontText(JoinLinesCrLf(text.lines)).warnings, conversionWarnings);
}

// Whatever bytes a file holds, a message quotes a short piece of it on one line: no
// control character, no undefined byte of the code page as U+FFFD, no broken UTF-8.
TEST(ReadFontText, QuotesTheTextShortAndEscaped) {
    struct Case {
        const char* name;
        std::string text;
        CodePageId codePage;
        int line;
        std::string fault;
    };
    const std::string glyphs = ".db 0,0\r\n.db 95,3\r\n";
    const Case cases[] = {
        {"NUL in a value", TwoColumnFont(std::string(".db 0,0\0x\r\n", 11)),
         CodePageId::Windows1252, 4,
         "„0\\x00x“ ist kein Wert; erlaubt sind Dezimalzahlen, $-Hex ($FE) und &H-Hex (&HFE)."},
        {"escape sequence clearing the screen", TwoColumnFont(".db 0,\x1B[2J\r\n"),
         CodePageId::Windows1252, 4,
         "„\\x1B[2J“ ist kein Wert; erlaubt sind Dezimalzahlen, $-Hex ($FE) und &H-Hex (&HFE)."},
        {"a terminal title after $end asm", TwoColumnFont(glyphs) + "\x1B]0;owned\x07\r\n",
         CodePageId::Windows1252, 7,
         "Nach „$end asm“ steht noch „\\x1B]0;owned\\x07“; dort endet der Font."},
        {"BEL, VT and BS instead of the label", "\x07\x0B\x08\r\n", CodePageId::Windows1252, 1,
         "Das ist keine Textdatei und damit kein Fonttext: sie enthält Bytes wie ein Bild, ein "
         "Programm oder eine Schriftdatei."},
        {"form feed and DEL instead of the header", "Tiny:\r\n$asm\r\n\x0C\x7F\r\n",
         CodePageId::Windows1252, 3, "Statt der Kopfzeile „.db B,W,S,d“ steht hier „\\x0C\\x7F“."},
        {"a number of 10 MB", TwoColumnFont(".db 0," + std::string(10'000'000, '9') + "\r\n"),
         CodePageId::Windows1252, 4, "Der Wert " + std::string(40, '9') + "… ist größer als 255."},
        {"undefined byte of Windows-1252", TwoColumnFont(glyphs) + "a\x81\x8D\xE4\r\n",
         CodePageId::Windows1252, 7,
         "Nach „$end asm“ steht noch „a\\x81\\x8Dä“; dort endet der Font."},
        {"undefined byte of Windows-1251 beside Cyrillic", TwoColumnFont(".db 0,\xC6\x98\xC6\r\n"),
         CodePageId::Windows1251, 4,
         "„Ж\\x98Ж“ ist kein Wert; erlaubt sind Dezimalzahlen, $-Hex ($FE) und &H-Hex (&HFE)."},
        {"C1 control of ISO-8859-1", "Ti\x85ny\r\n", CodePageId::Iso8859_1, 1,
         "Statt des Fontnamens mit Doppelpunkt (etwa „MyFont8x16:“) steht hier „Ti\\x85ny“."},
        {"a long binary line, cut",
         TwoColumnFont(glyphs) + std::string(30, 'x') + std::string(100, '\x01') + "\r\n",
         CodePageId::Windows1252, 7,
         "Nach „$end asm“ steht noch „" + std::string(30, 'x') +
             "\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01…“; dort endet der Font."},
    };
    for (const Case& c : cases) {
        try {
            ReadFontText(c.text, CodePage::of(c.codePage));
            ADD_FAILURE() << c.name << ": read";
        } catch (const FontTextError& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.line(), c.line) << c.name;
            EXPECT_EQ(message, c.fault) << c.name;
            EXPECT_LT(message.size(), 300u) << c.name;
            EXPECT_TRUE(IsValidUtf8(message)) << c.name;
            EXPECT_EQ(message.find("\xEF\xBF\xBD"), std::string::npos) << c.name << ": U+FFFD";
            EXPECT_TRUE(std::none_of(message.begin(), message.end(), [](char ch) {
                const auto byte = static_cast<unsigned char>(ch);
                return byte < 0x20 || byte == 0x7F;
            })) << c.name;
        }
    }
}

// A file that is no text at all (a picture, a font file, a text saved as UTF-16) is
// called so in one short sentence, not quoted as a run of \xNN escapes; a text whose
// label line is merely wrong is still quoted, and control bytes after the label change
// nothing of what is read.
TEST(ReadFontText, CallsAFileOfBinaryBytesNoText) {
    const std::string noText = "Das ist keine Textdatei und damit kein Fonttext: sie enthält "
                               "Bytes wie ein Bild, ein Programm oder eine Schriftdatei.";
    const struct {
        const char* name;
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"TrueType", std::string("\0\x01\0\0\0\x0E\0\x80\0\x03\0`FFTM", 16), noText},
        {"PNG, whose first line is letters", "\x89PNG\r\n\x1A\n" + std::string("\0\0\0\rIHDR", 8),
         noText},
        {"WOFF", std::string("wOFF\0\x01\0\0\0\0\x9C\xB8\0\x12", 14), noText},
        {"control bytes and Latin-1 letters", "\x07\xBE\x0B\x1E\xC3\x92\x05\xF0", noText},
        {"UTF-16 with its byte order mark", std::string("\xFF\xFET\0i\0n\0y\0:\0\r\0\n\0", 16),
         "Der Text ist in UTF-16 gespeichert; BASCOM liest Fonttexte mit einem Byte je Zeichen. "
         "Bitte ihn in Windows-1252 (ANSI) speichern."},
        {"a text without the colon", "Tiny\r\n$asm\r\n",
         "Statt des Fontnamens mit Doppelpunkt (etwa „MyFont8x16:“) steht hier „Tiny“."},
        {"a tab and a form feed", "\tTi\fny\r\n",
         "Statt des Fontnamens mit Doppelpunkt (etwa „MyFont8x16:“) steht hier „Ti\\x0Cny“."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadFontText(c.bytes);
            ADD_FAILURE() << "read";
        } catch (const FontTextError& e) {
            EXPECT_EQ(e.line(), 1);
            EXPECT_EQ(e.what(), c.fault);
            // What a front names the file by: no text, or a text with a fault.
            EXPECT_EQ(e.noText(), c.fault == noText);
        }
    }
    EXPECT_EQ(NoTextFile("Das"), noText);
    const BascomFont font = ReadFontText(TwoColumnFont(".db 0,0 ; \x01\x02\r\n.db 95,3\r\n"));
    EXPECT_EQ(font.lastCode(), 33);
}

// A font of about 100 KB of text and more in every value: each code up to 255, bands of
// varied bytes, read, written in either format and read again, value for value.
TEST(ReadFontText, ReadsALargeFontValueForValue) {
    struct Size {
        int bands;
        int width;
    };
    // The products are 126, 128 and 248, all below 256. The number of values per line can
    // therefore be written as the size field without a remainder, and the font must be read
    // without warnings.
    for (const Size size : {Size{2, 63}, Size{4, 32}, Size{8, 31}}) {
        SCOPED_TRACE(std::to_string(size.bands) + " bands of " + std::to_string(size.width));
        const std::size_t perLine = static_cast<std::size_t>(size.bands * size.width);
        std::vector<std::vector<std::uint8_t>> values;
        // A fixed start makes the values the same on each run, so a failure can be repeated.
        std::uint32_t seed = 12345;
        std::string text = "Large:\r\n$asm\r\n.db " + std::to_string(size.bands) + "," +
                           std::to_string(size.width) + "," + std::to_string(perLine) + ",0\r\n";
        for (int code = 32; code <= 255; ++code) {
            // The reference holds until the next emplace_back, which may move the vector's
            // elements. It is taken anew in each pass and not kept.
            std::vector<std::uint8_t>& line = values.emplace_back();
            text += ".db ";
            for (std::size_t i = 0; i < perLine; ++i) {
                // A linear congruential step. The arithmetic is unsigned and wraps at 32 bits by
                // definition, so it gives the same row of values on each platform.
                seed = seed * 1103515245u + 12345u;
                // Bits 16 to 23 are taken, because the lowest bits of such a generator repeat
                // after a short period and would give the columns a pattern.
                line.push_back(static_cast<std::uint8_t>(seed >> 16));
                // to_string gets the byte widened to an integer and writes it as a number, not as
                // a character. The comma goes before each value but the first, so the line does
                // not end in one.
                text += (i == 0 ? "" : ",") + std::to_string(line.back());
            }
            text += "\r\n";
        }
        text += "$end asm\r\n";
        // The smallest of the three fonts has 224 lines of 126 values, 28224 values in all. The
        // check keeps a change of the sizes from quietly turning this into a test of a small text.
        ASSERT_GT(text.size(), 96u * 1024u);

        const CodePage& codePage = CodePage::of(CodePageId::Windows1252);
        const BascomFont font = ReadFontText(text, codePage);
        // The loops below ask for each glyph up to 255, so a font that ends earlier has to stop
        // the test here.
        ASSERT_EQ(font.lastCode(), 255);
        EXPECT_TRUE(font.warnings.empty());
        for (const ValueFormat format : {ValueFormat::Dezimal, ValueFormat::Hex}) {
            const BascomFont again =
                ReadFontText(JoinLinesCrLf(WriteFontText(font, format, codePage)), codePage);
            ASSERT_EQ(again.lastCode(), 255);
            for (int code = 32; code <= 255; ++code) {
                // The generated values are the measure for both readings. Had the second font been
                // compared with the first instead, a mistake made in the first reading would have
                // gone unseen.
                const std::vector<std::uint8_t>& expected =
                    values[static_cast<std::size_t>(code - 32)];
                // GlyphValues turns the pixel grid back into bytes and is given the height in
                // rows, eight for each band. An ASSERT is used so that the first wrong code ends
                // the test instead of filling the report with hundreds more.
                ASSERT_EQ(GlyphValues(font.glyph(code), 8 * size.bands, size.width), expected)
                    << "code " << code;
                ASSERT_EQ(GlyphValues(again.glyph(code), 8 * size.bands, size.width), expected)
                    << "code " << code << " written again";
            }
        }
    }
}

struct LabelCase {
    std::string label;   // Windows-1252 bytes
    std::string problem; // part of the message; empty: a usable label
};

// SETFONT names the label, so the font text's first line has to be a BASCOM label.
TEST(LabelProblem, ALabelIsALetterThenLettersDigitsOrUnderscoresUpTo32) {
    // The length is tried at its limit, with 32 letters accepted and 33 refused. A digit, an
    // underscore or a blank is reported differently at the start and further in, because the start
    // allows letters alone. Letters means A to Z in either case: \xe4 and \xc4 are letters in
    // Windows-1252 and are still refused.
    const LabelCase cases[] = {
        {"MyFont8x16", ""},
        {"a", ""},
        {"Font_8x8_TT_", ""},
        {std::string(32, 'Z'), ""},
        {"", "leer"},
        {"8x16", "Am Anfang des Fontnamens steht das Zeichen „8“"},
        {"_Font", "Am Anfang des Fontnamens steht das Zeichen „_“"},
        {" Font", "Am Anfang des Fontnamens steht ein Leerzeichen"},
        {"Mein Font", "Im Fontnamen steht ein Leerzeichen"},
        {"Font:", "Im Fontnamen steht das Zeichen „:“"},
        {"Font-8", "Im Fontnamen steht das Zeichen „-“"},
        {"Font\nZwei", "Im Fontnamen steht ein Zeilenumbruch"},
        {"Font\r", "Im Fontnamen steht ein Zeilenumbruch"},
        {"Font\t", "Im Fontnamen steht ein Tabulator"},
        {"Font\x01", "Im Fontnamen steht das Steuerzeichen 1"},
        {"Klein\xe4", "Im Fontnamen steht das Zeichen „ä“"},
        {"\xc4rger", "Am Anfang des Fontnamens steht das Zeichen „Ä“"},
        {std::string(33, 'Z'), "33 Zeichen"},
    };
    for (const LabelCase& c : cases) {
        // The labels are Windows-1252 bytes, while the trace is printed beside messages in UTF-8,
        // so a label such as "Klein\xe4" is converted first.
        SCOPED_TRACE(CodePage::of(CodePageId::Windows1252).toUtf8(c.label));
        const std::optional<std::string> problem = LabelProblem(c.label);
        if (c.problem.empty()) {
            EXPECT_EQ(problem, std::nullopt);
            continue;
        }
        // Has to hold before the text of the problem is looked at below; a label wrongly accepted
        // ends the test here.
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        // The message has to stay on one line even for a label that contains a line break itself.
        // That is why "Font\nZwei" is answered with the word "Zeilenumbruch" and not with the
        // character quoted.
        EXPECT_EQ(problem->find_first_of("\r\n"), std::string::npos) << "one line";
    }
}

// The label a front offers until the user types one: the name's letters and digits and
// the cell, always a label LabelProblem takes.
TEST(SuggestedLabel, NamesTheFontAndTheCellAsABascomLabel) {
    const struct {
        const char* name;
        int width;
        int height;
        std::string label;
    } cases[] = {
        {"DejaVu Sans Bold", 14, 16, "DejaVuSansBold14x16"},
        {"Arial", 8, 16, "Arial8x16"},
        {"Meine Schrift (2)", 7, 9, "MeineSchrift27x9"},
        {"Schöne Grüße", 6, 8, "SchneGre6x8"},
        {"8514oem", 8, 12, "Font8514oem8x12"},
        {"", 5, 8, "Font5x8"},
        {"Noto Sans Condensed ExtraBold Italic", 12, 24, "NotoSansCondensedExtraBoldI12x24"},
        {"Unifont", 255, 255, "Unifont255x255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string label = SuggestedLabel(c.name, c.width, c.height);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(LabelProblem(label), std::nullopt);
    }
}

// A label typed in UTF-8 becomes the code page's bytes, checked as LabelProblem checks
// them, for every front alike; a character the code page lacks is named apart, since
// each front words it as that front names the field.
TEST(LabelFromUtf8, GivesTheBytesOrTheFirstCharacterOutsideOrTheProblem) {
    const struct {
        const char* name;
        std::string utf8;
        CodePageId codePage;
        std::string bytes;
        std::string outside;
        std::string problem; // part of it
    } cases[] = {
        {"a label", "Klein_12", CodePageId::Windows1252, "Klein_12", "", ""},
        {"the first of two characters outside", "A€Ж", CodePageId::Dos437, "", "€", ""},
        {"a letter of the code page, no label letter", "Жирный", CodePageId::Windows1251, "", "",
         "Am Anfang des Fontnamens steht das Zeichen „Ж“"},
        {"a blank", "Mein Font", CodePageId::Windows1252, "", "",
         "Im Fontnamen steht ein Leerzeichen"},
        {"empty", "", CodePageId::Windows1252, "", "", "leer"},
        {"no UTF-8", "Font\xFF", CodePageId::Windows1252, "", "", "kein gültiges UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LabelBytes label = LabelFromUtf8(c.utf8, CodePage::of(c.codePage));
        EXPECT_EQ(label.ok(), c.outside.empty() && c.problem.empty());
        EXPECT_EQ(label.outside, c.outside);
        if (label.ok()) {
            EXPECT_EQ(label.bytes, c.bytes);
        }
        if (c.problem.empty()) {
            EXPECT_EQ(label.problem, "");
        } else {
            EXPECT_NE(label.problem.find(c.problem), std::string::npos) << label.problem;
        }
    }
}

// The reader and the writer read one table: every byte, written in every notation of
// it as this program writes it and as a hand might (lower case, leading zeros), is read
// back as that notation and that byte, and this program's spelling of 255 is as wide as
// the table says a value can grow.
TEST(ReadDbValue, ReadsEveryByteInEveryNotationAsItIsWritten) {
    for (const ValueFormatRow& row : kValueFormats) {
        SCOPED_TRACE(row.name);
        ValueSpelling written = SpellingOf(row.format);
        ValueSpelling byHand = written;
        byHand.lowerCase = true;
        byHand.digits = 4;
        for (char& ch : byHand.prefix) {
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        std::string widest;
        AppendValue(widest, 255, written);
        EXPECT_EQ(static_cast<int>(widest.size()), WidestValueLength(row)) << widest;
        for (const ValueSpelling& spelling : {written, byHand}) {
            for (int value = 0; value < 256; ++value) {
                std::string text = " ";
                AppendValue(text, value, spelling);
                const std::string line = text + ",";
                const std::optional<DbValue> read = ReadDbValue(line, 1);
                ASSERT_TRUE(read.has_value()) << text;
                EXPECT_EQ(read->format, row.format) << text;
                EXPECT_EQ(read->begin, 1U) << text;
                EXPECT_EQ(read->end, text.size()) << text;
                EXPECT_EQ(read->prefix, spelling.prefix) << text;
                int digits = 0;
                for (const char ch : read->digits) {
                    digits = digits * row.radix + DigitValue(ch, row.radix);
                }
                EXPECT_EQ(digits, value) << text;
            }
        }
    }
    for (const char* none : {"", "x", "$", "$G", "&", "&H", "&X1", ",1"}) {
        EXPECT_EQ(ReadDbValue(none, 0), std::nullopt) << none;
    }
}

// What a notation the fronts do not offer ("&H") is written again in: the offered one
// of its radix, so a text read keeps its look as this program writes it.
TEST(ReadFontText, KeepsTheValueFormatOfItsFirstValueAsAnOfferedOne) {
    const struct {
        const char* values;
        ValueFormat format;
    } cases[] = {
        {".db 0,0\r\n.db $5F,3", ValueFormat::Dezimal},
        {".db $0,0\r\n.db 95,3", ValueFormat::Hex},
        {".db &h0,0\r\n.db 95,3", ValueFormat::Hex},
    };
    for (const auto& c : cases) {
        const BascomFont font = ReadFontText(TwoColumnFont(std::string(c.values) + "\r\n"));
        EXPECT_EQ(font.valueFormat, c.format) << c.values;
        EXPECT_TRUE(RowOf(font.valueFormat).offered) << c.values;
    }
    EXPECT_EQ(WrittenFormat(ValueFormat::AmpersandHex), ValueFormat::Hex);
    for (const ValueFormatRow& row : kValueFormats) {
        if (row.offered) {
            EXPECT_EQ(WrittenFormat(row.format), row.format) << row.name;
        }
    }
}

} // namespace
} // namespace zw
