// The zeichenwerk-cli options that stand for a window's state: what the window copies
// as its command line and what --comment writes into the font text.

#include "font/command_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zw {
namespace {

TEST(CommandOptions, NameWhatDiffersFromTheDefaultsAndOnlyTheBlanksOfTheRange) {
    const BlankEdges edges{1, 2, 3, 4};
    const std::vector<std::string> edgeWords = {"--top",  "1", "--bottom", "2",
                                                "--left", "3", "--right",  "4"};
    struct Case {
        const char* name;
        FontSpec font;
        RunSettings settings;
        std::vector<std::string> words; // before the edge words
    };
    FontSpec sans;
    sans.file = "/f/Sans.ttf";
    FontSpec dashed;
    dashed.file = "-x.ttf";
    FontSpec secondFace = sans;
    secondFace.faceIndex = 2;
    FontSpec family;
    family.family = "DejaVu Sans";
    family.pixelSize = 14;
    family.bold = true;
    family.charset = CodePageId::Dos437;
    RunSettings upTo126;
    upTo126.to = 126;
    upTo126.blankCodes = {65, 100, 101, 102, 127, 200};
    RunSettings allAbove;
    allAbove.to = 100;
    allAbove.blankCodes = {101, 255};
    RunSettings upTo255;
    upTo255.blankCodes = {255};
    const Case cases[] = {
        {"defaults",
         sans,
         {},
         {"--font-file", "/f/Sans.ttf", "--size", "8", "--last", "255", "--name", "MyFont8x16"}},
        {"second face of a collection",
         secondFace,
         {},
         {"--font-file", "/f/Sans.ttf", "--face", "2", "--size", "8", "--last", "255", "--name",
          "MyFont8x16"}},
        {"family, pixels, bold, code page",
         family,
         {},
         {"--font", "DejaVu Sans", "--pixels", "14", "--codepage", "437", "--bold", "--last", "255",
          "--name", "MyFont8x16"}},
        {"blanks above --last left out",
         sans,
         upTo126,
         {"--font-file", "/f/Sans.ttf", "--size", "8", "--last", "126", "--blank", "65,100-102",
          "--name", "MyFont8x16"}},
        {"every blank above --last",
         sans,
         allAbove,
         {"--font-file", "/f/Sans.ttf", "--size", "8", "--last", "100", "--name", "MyFont8x16"}},
        {"a relative file that begins with a dash",
         dashed,
         {},
         {"--font-file", "./-x.ttf", "--size", "8", "--last", "255", "--name", "MyFont8x16"}},
        {"blank at the last code",
         sans,
         upTo255,
         {"--font-file", "/f/Sans.ttf", "--size", "8", "--last", "255", "--blank", "255", "--name",
          "MyFont8x16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected = c.words;
        expected.insert(expected.end(), edgeWords.begin(), edgeWords.end());
        EXPECT_EQ(CommandOptions(c.font, c.settings, edges), expected);
    }
}

TEST(CommandOptions, ShellWordsQuoteWhatTheShellWouldSplitOrExpand) {
    EXPECT_EQ(ShellWords({"--font", "DejaVu Sans", "--name", "A_1", "--font-file", "/a/b-c.ttf"}),
              "--font 'DejaVu Sans' --name A_1 --font-file /a/b-c.ttf");
    EXPECT_EQ(ShellWords({"it's", "$HOME", "*", ""}), "'it'\\''s' '$HOME' '*' ''");
}

} // namespace
} // namespace zw
