// The zeichenwerk-cli options that stand for a window's state: what the window copies
// as its command line and what --comment writes into the font text.

#include "font/command_options.h"

#include "model/user_error.h"
#include "support/run_tool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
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

// How a Windows program's C runtime splits its command line into arguments (the rules
// of CommandLineToArgvW): blanks outside double quotes part the words; 2n backslashes
// before a quote give n and the quote opens or closes, 2n + 1 give n and a quote;
// other backslashes are themselves.
std::vector<std::string> WindowsArguments(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char ch = line[at];
        if (ch == '\\') {
            std::size_t end = at;
            while (end < line.size() && line[end] == '\\') {
                ++end;
            }
            const std::size_t count = end - at;
            if (end < line.size() && line[end] == '"') {
                word.append(count / 2, '\\');
                if (count % 2 == 1) {
                    word += '"';
                    at = end;
                } else {
                    at = end - 1;
                }
            } else {
                word.append(count, '\\');
                at = end - 1;
            }
            inWord = true;
        } else if (ch == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((ch == ' ' || ch == '\t') && !quoted) {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

// What a POSIX shell (/bin/sh) makes of the line: one word per output line.
std::vector<std::string> PosixArguments(const std::string& line) {
    std::vector<std::string> words;
    const std::string out = testing::PosixShellOutput("printf '%s\\n' " + line);
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        words.push_back(out.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The parts of the line outside double quotes, and those inside.
std::pair<std::string, std::string> BareAndQuoted(const std::string& line) {
    std::pair<std::string, std::string> parts;
    bool quoted = false;
    for (const char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
        } else {
            (quoted ? parts.second : parts.first) += ch;
        }
    }
    return parts;
}

// The command line is for cmd.exe, PowerShell and POSIX shells alike: what a Windows
// program and /bin/sh take from it are the words, and neither cmd.exe nor PowerShell
// finds a character in it that they would expand or read as an operator.
TEST(CommandOptions, ShellWordsReadBackAlikeInCmdPowerShellAndPosixShells) {
    const struct {
        std::vector<std::string> words;
        std::string line;
    } cases[] = {
        {{"zeichenwerk-cli", "--font-file", "DejaVuSans.ttf", "--size", "12", "--name", "A_1", "-o",
          "A_1.font"},
         "zeichenwerk-cli --font-file DejaVuSans.ttf --size 12 --name A_1 -o A_1.font"},
        {{"--font-file", "/usr/share/fonts/b-c.ttf", "--font", "DejaVu Sans"},
         "--font-file /usr/share/fonts/b-c.ttf --font \"DejaVu Sans\""},
        {{"--font-file", "Meine Schrift (2).TTF"}, "--font-file \"Meine Schrift (2).TTF\""},
        {{"--font-file", "Tom's Font.ttf"}, "--font-file \"Tom's Font.ttf\""},
        {{"--blank", "127,129-159"}, "--blank \"127,129-159\""},
        {{"--font-file", "C:\\Users\\Jörg\\Eigene Schriften\\a&b.ttf"},
         "--font-file \"C:\\Users\\Jörg\\Eigene Schriften\\a&b.ttf\""},
        {{"--font-file=-x.ttf", "--font-file", "-x.ttf", "--top", "0"},
         "\"--font-file=-x.ttf\" --font-file \"-x.ttf\" --top 0"},
        {{"1kb.ttf", "0x10", "@x", "~x", "#x", "a+b", "a;b", "a|b", "a^b<c>", "*.ttf", "x{1}",
          "Über.ttf", "–x", "‘a’.ttf", "a=b"},
         "\"1kb.ttf\" \"0x10\" \"@x\" \"~x\" \"#x\" \"a+b\" \"a;b\" \"a|b\" \"a^b<c>\" \"*.ttf\" "
         "\"x{1}\" \"Über.ttf\" \"–x\" \"‘a’.ttf\" \"a=b\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ShellWordsProblem(c.words), std::nullopt);
        const std::string line = ShellWords(c.words);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(WindowsArguments(line), c.words);
        EXPECT_EQ(PosixArguments(line), c.words);
        const auto [bare, quoted] = BareAndQuoted(line);
        // cmd.exe expands "%" and "!" even in quotes; PowerShell "$" and the backtick.
        EXPECT_EQ(line.find_first_of("%!$`"), std::string::npos);
        EXPECT_EQ(bare.find_first_of("&|<>^(),;@{}'#~+*?[]\\"), std::string::npos) << bare;
        EXPECT_EQ(bare.find("\xE2\x80"), std::string::npos) << "typographic quotes and dashes";
    }
}

TEST(CommandOptions, ShellWordsNameAWordNoQuotingKeepsAlike) {
    const struct {
        std::vector<std::string> words;
        std::string problem;
    } cases[] = {
        {{"--font-file", "a\"b.ttf"}, "--font-file „a\"b.ttf“ enthält „\"“"},
        {{"--font", "$HOME"}, "--font „$HOME“ enthält „$“"},
        {{"--font-file", "a`b.ttf"}, "enthält „`“"},
        {{"--font-file", "50%.ttf"}, "enthält „%“"},
        {{"--font-file", "Hi!.ttf"}, "enthält „!“"},
        {{"--font", "„Zitat“"}, "enthält „„“"},
        {{"--font-file", "C:\\Fonts\\"}, "„C:\\Fonts\\“ endet mit einem Backslash"},
        {{"--font-file", "\\\\server\\a.ttf"}, "enthält zwei Backslashes hintereinander"},
        {{"--font-file", "a\nb.ttf"}, "„a\\x0Ab.ttf“ enthält ein Steuerzeichen"},
        {{"--font-file", "\xFF.ttf"}, "ist kein gültiges UTF-8"},
        {{"x", ""}, "„“ ist leer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const std::optional<std::string> problem = ShellWordsProblem(c.words);
        ASSERT_TRUE(problem.has_value());
        EXPECT_TRUE(problem->starts_with("Keine Befehlszeile möglich: ")) << *problem;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_TRUE(problem->ends_with("; das lesen cmd.exe, PowerShell und POSIX-Shells nicht "
                                       "gleich."))
            << *problem;
        EXPECT_THROW(ShellWords(c.words), UserError);
    }
}

TEST(CommandOptions, AnInstalledFamilyNamedForTheFileAndTheCallWritesTheLabelsFile) {
    FontSpec font;
    font.file = "Arial-BoldMT.ttf";
    font.bold = true;
    RunSettings settings;
    settings.commandFamily = "Arial";
    settings.labelName = "ArialBold11x16";
    const std::vector<std::string> expected = {"zeichenwerk-cli",
                                               "--font",
                                               "Arial",
                                               "--size",
                                               "8",
                                               "--bold",
                                               "--last",
                                               "255",
                                               "--name",
                                               "ArialBold11x16",
                                               "--top",
                                               "0",
                                               "--bottom",
                                               "0",
                                               "--left",
                                               "0",
                                               "--right",
                                               "0",
                                               "-o",
                                               "ArialBold11x16.font"};
    EXPECT_EQ(CommandCall(font, settings, {}), expected);
}

} // namespace
} // namespace zw
