// The preview's text: the sample lines cut to what a font and its code page hold, and
// a user's text as bytes of the code page with the first character the font lacks.

#include "font/preview.h"
#include "font/sample_text.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// Blank glyphs for the codes 32..last; only the range matters here.
BascomFont FontUpTo(int last) {
    BascomFont font;
    font.bands = 1;
    font.width = 1;
    font.glyphs.assign(static_cast<std::size_t>(last - 31), InkGrid(1, 8));
    return font;
}

struct SampleCase {
    const char* name;
    int last;
    CodePageId codePage;
    std::vector<std::string> lines; // bytes of the code page
};

TEST(DefaultSampleLines, KeepWhatTheRangeAndTheCodePageHold) {
    const SampleCase cases[] = {
        {"the whole range of Windows-1252",
         255,
         CodePageId::Windows1252,
         {"Zeichenwerk 0123456789", "\xC4\xD6\xDC \xE4\xF6\xFC \xDF \x80 @", "Hallo Welt!"}},
        {"CP437 has no euro sign",
         255,
         CodePageId::Dos437,
         {"Zeichenwerk 0123456789", "\x8E\x99\x9A \x84\x94\x81 \xE1 @", "Hallo Welt!"}},
        {"ASCII only: the umlauts go, and the words they leave empty with their blanks",
         127,
         CodePageId::Windows1252,
         {"Zeichenwerk 0123456789", "@", "Hallo Welt!"}},
        {"digits and colon of a clock font", ':', CodePageId::Windows1252, {"0123456789", "!"}},
        {"the space alone: no line is left", 32, CodePageId::Windows1252, {}},
        {"Cyrillic code page: its own letters are not among the sample's",
         255,
         CodePageId::Windows1251,
         {"Zeichenwerk 0123456789", "\x88 @", "Hallo Welt!"}},
    };
    for (const SampleCase& c : cases) {
        EXPECT_EQ(DefaultSampleLines(FontUpTo(c.last), CodePage::of(c.codePage)), c.lines)
            << c.name;
    }
}

struct EncodeCase {
    const char* name;
    std::string utf8;
    int last;
    CodePageId codePage;
    std::vector<std::string> lines;
    std::string character;
    std::string problem;
};

TEST(EncodeSampleText, GivesTheBytesAndNamesTheFirstCharacterTheFontCannotDraw) {
    const EncodeCase cases[] = {
        {"all held, lines at every kind of break",
         "Grüße\nA\r\nB\rC\n",
         255,
         CodePageId::Windows1252,
         {"Gr\xFC\xDF"
          "e",
          "A", "B", "C"},
         "",
         ""},
        {"empty lines stay", "a\n\nb", 255, CodePageId::Windows1252, {"a", "", "b"}, "", ""},
        {"beyond the font's last code: kept for the hollow box",
         "aäb",
         127,
         CodePageId::Windows1252,
         {"a\xE4"
          "b"},
         "ä",
         "Das Zeichen „ä“ (Code 228) hat der Font nicht; er reicht von Code 32 bis 127."},
        {"not in the code page: kept as code 0 for the hollow box",
         "x€yΩ",
         255,
         CodePageId::Dos437,
         {std::string("x\0y\xEA", 4)},
         "€",
         "Das Zeichen „€“ gibt es in CP437 nicht."},
        {"a control character is named by its code",
         "a\tb",
         255,
         CodePageId::Windows1252,
         {"a\tb"},
         "\t",
         "Das Steuerzeichen 9 hat der Font nicht; er reicht von Code 32 bis 255."},
        {"no valid UTF-8",
         "a\xFF"
         "b",
         255,
         CodePageId::Windows1252,
         {"ab"},
         "",
         "Der Text ist kein gültiges UTF-8."},
    };
    for (const EncodeCase& c : cases) {
        const SampleText sample =
            EncodeSampleText(c.utf8, FontUpTo(c.last), CodePage::of(c.codePage));
        EXPECT_EQ(sample.lines, c.lines) << c.name;
        EXPECT_EQ(sample.character, c.character) << c.name;
        EXPECT_EQ(sample.problem, c.problem) << c.name;
    }
}

// A font of the codes 32..last draws `last` and names `last` + 1, in the sample text, in
// the message and in the layout; both ways of giving the range agree.
TEST(EncodeSampleText, TheLastCodeIsDrawnAndTheNextOneNamed) {
    const struct {
        int last;
        std::string lastCharacter; // UTF-8 of code `last` in Windows-1252
        std::string next;          // UTF-8 of code `last` + 1
        std::string problem;
    } cases[] = {
        {32, " ", "!",
         "Das Zeichen „!“ (Code 33) hat der Font nicht; er reicht von Code 32 bis 32."},
        {126, "~", "\x7F",
         "Das Steuerzeichen 127 hat der Font nicht; er reicht von Code 32 bis 126."},
        {127, "\x7F", "€",
         "Das Zeichen „€“ (Code 128) hat der Font nicht; er reicht von Code 32 bis 127."},
        {200, "È", "É",
         "Das Zeichen „É“ (Code 201) hat der Font nicht; er reicht von Code 32 bis 200."},
        {254, "þ", "ÿ",
         "Das Zeichen „ÿ“ (Code 255) hat der Font nicht; er reicht von Code 32 bis 254."},
    };
    const CodePage& codePage = CodePage::of(CodePageId::Windows1252);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        const BascomFont font = FontUpTo(c.last);
        ASSERT_EQ(font.lastCode(), c.last);
        const std::string last = std::string(1, static_cast<char>(c.last));
        const std::string next = std::string(1, static_cast<char>(c.last + 1));

        for (const SampleText& held : {EncodeSampleText(c.lastCharacter, font, codePage),
                                       EncodeSampleText(c.lastCharacter, c.last, codePage)}) {
            EXPECT_EQ(held.lines, std::vector<std::string>{last});
            EXPECT_EQ(held.character, "");
            EXPECT_EQ(held.problem, "");
        }
        for (const SampleText& beyond :
             {EncodeSampleText(c.lastCharacter + c.next, font, codePage),
              EncodeSampleText(c.lastCharacter + c.next, c.last, codePage)}) {
            EXPECT_EQ(beyond.lines, std::vector<std::string>{last + next});
            EXPECT_EQ(beyond.character, c.next);
            EXPECT_EQ(beyond.problem, c.problem);
        }
        const Preview preview = LayOutPreview(font, codePage, c.lastCharacter + c.next);
        EXPECT_EQ(preview.picture.missingCodes, std::vector<int>{c.last + 1});
    }
}

// The preview's one entry: the font's own sample without a text; with one, what the
// font or the code page cannot draw laid out as hollow boxes and named.
TEST(LayOutPreview, LaysOutTheSampleAndNamesWhatCannotBeDrawn) {
    const BascomFont font = FontUpTo(127);
    const CodePage& codePage = CodePage::of(CodePageId::Windows1252);
    const Preview own = LayOutPreview(font, codePage, std::nullopt);
    EXPECT_EQ(own.sample.lines, DefaultSampleLines(font, codePage));
    EXPECT_TRUE(own.sample.problem.empty());
    EXPECT_TRUE(own.picture.missingCodes.empty());

    const Preview typed =
        LayOutPreview(font, codePage, std::string("a\xE2\x82\xAC\xCE\xA9\xCE\xA9\nb"));
    EXPECT_EQ(typed.sample.lines, (std::vector<std::string>{std::string("a\x80\0\0", 4), "b"}));
    EXPECT_EQ(typed.sample.outsideCodePage, std::vector<std::string>{"\xCE\xA9"});
    EXPECT_EQ(typed.picture.missingCodes, (std::vector<int>{0x80, 0}));
    // Four columns (one a character) and two lines of one band.
    EXPECT_EQ(typed.picture.width, 4);
    EXPECT_EQ(typed.picture.height, 16);
    EXPECT_FALSE(typed.sample.problem.empty());
}

// A character on a code of its own is drawn from that code, and the program's string
// names the code; a character whose code holds another one is one the font lacks.
TEST(LayOutPreview, DrawsAMappedCharacterWhereTheProgramShowsIt) {
    BascomFont font = FontUpTo(196);
    font.mapped = {{127, U'°', ""}, {196, U'→', ""}};
    const CodePage& codePage = CodePage::of(CodePageId::Windows1252);
    const Preview shown = LayOutPreview(font, codePage, std::string("25°C →"));
    EXPECT_EQ(shown.sample.lines, std::vector<std::string>{"25\x7F"
                                                           "C \xC4"});
    EXPECT_EQ(shown.sample.problem, "");
    EXPECT_EQ(shown.bascomStrings, std::vector<std::string>{"\"25{127}C {196}\""});
    const Preview away = LayOutPreview(font, codePage, std::string("Ä"));
    EXPECT_EQ(away.sample.lines, std::vector<std::string>{std::string(1, '\0')});
    EXPECT_NE(away.sample.problem.find("Code 196 liegt ein anderes Zeichen"), std::string::npos)
        << away.sample.problem;
    // The default lines leave out what a map took the place of: Ä here.
    for (const std::string& line : DefaultSampleLines(font, codePage)) {
        EXPECT_EQ(line.find('\xC4'), std::string::npos) << line;
    }
}

} // namespace
} // namespace zw
