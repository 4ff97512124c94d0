// The options of zeichenwerk-cli read in-process: the command that a window state names
// gives that state back, and the table of options is the one list that the refusals, the
// manual page and the completion follow.

#include "app/cli/cli_job.h"
#include "app/cli/command_line.h"
#include "font/command_options.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zw {
namespace {

struct Parsed {
    CommandLine line;
    std::string out;
    std::string err;
};

Parsed Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"zeichenwerk-cli"};
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    Parsed parsed;
    parsed.line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

struct StateCase {
    const char* name;
    FontSpec font;
    RunSettings settings;
    BlankEdges edges;
};

std::vector<StateCase> States() {
    std::vector<StateCase> states;
    const auto file = [](const char* path) {
        FontSpec font;
        font.family.clear();
        font.file = path;
        return font;
    };
    states.push_back({"defaults", file("/fonts/DejaVuSans.ttf"), {}, {}});
    {
        StateCase c{"family in pixels, bold italic, auto hinting, ink cell, code page",
                    {},
                    {},
                    {1, 2, 3, 4}};
        c.font.family = "DejaVu Sans Mono";
        c.font.pixelSize = 14;
        c.font.bold = true;
        c.font.italic = true;
        c.font.hinting = FontSpec::Hinting::Auto;
        c.font.cell = FontSpec::Cell::Ink;
        c.font.charset = CodePageId::Windows1251;
        c.settings.labelName = "Kyrillisch11";
        states.push_back(c);
    }
    {
        StateCase c{"face of a collection, range, blanks, hex, spacing, comment, no hinting",
                    file("/fonts/Set.ttc"),
                    {},
                    {0, 0, 0, 0}};
        c.font.faceIndex = 1;
        c.font.pointSize = 13;
        c.font.hinting = FontSpec::Hinting::None;
        c.font.underline = true;
        c.font.strikeOut = true;
        c.settings.to = 126;
        c.settings.blankCodes = {65, 67, 68, 69, 126};
        c.settings.labelName = "Mono10";
        c.settings.format = ValueFormat::Hex;
        c.settings.spacing = 2;
        c.settings.commandComment = true;
        states.push_back(c);
    }
    {
        StateCase c{"a path and family that need quoting", file("/my fonts/it's.ttf"), {}, {}};
        c.font.charset = CodePageId::Iso8859_15;
        c.settings.to = 32;
        states.push_back(c);
    }
    return states;
}

// What the window copies as its command line makes the window's state again.
TEST(CommandLineTest, TheOptionsOfAStateParseBackToThatState) {
    for (const StateCase& c : States()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = CommandOptions(c.font, c.settings, c.edges);
        args.insert(args.end(), {"-o", "-"});
        const Parsed parsed = Parse(args);
        ASSERT_TRUE(parsed.line.options.has_value()) << parsed.err;
        const CliOptions& options = *parsed.line.options;
        EXPECT_EQ(options.font, c.font);
        EXPECT_EQ(options.settings, c.settings);
        EXPECT_EQ(options.edges.top, c.edges.top);
        EXPECT_EQ(options.edges.bottom, c.edges.bottom);
        EXPECT_EQ(options.edges.left, c.edges.left);
        EXPECT_EQ(options.edges.right, c.edges.right);
        EXPECT_TRUE(options.warnings.empty());
    }
}

// Each option of the table takes a value or not; a sample for those that draw.
const std::map<std::string, std::vector<std::string>> kDrawingSamples = {
    {"--face", {"0"}},     {"--size", {"9"}},   {"--pixels", {"12"}}, {"--hinting", {"auto"}},
    {"--cell", {"ink"}},   {"--bold", {}},      {"--italic", {}},     {"--underline", {}},
    {"--strikeout", {}},   {"--last", {"100"}}, {"--blank", {"65"}},  {"--comment", {}},
    {"--top", {"0"}},      {"--bottom", {"0"}}, {"--left", {"0"}},    {"--right", {"0"}},
    {"--trim", {}},        {"--info", {}},
};

// A font text is drawn already: every drawing option of the table is refused with it,
// and every other one is not refused for drawing.
TEST(CommandLineTest, EveryDrawingOptionOfTheTableIsRefusedWithAFontText) {
    for (const CliOptionName& option : CliOptionNames()) {
        SCOPED_TRACE(std::string(option.name));
        if (!option.drawing) {
            EXPECT_EQ(kDrawingSamples.count(std::string(option.name)), 0u);
            continue;
        }
        const auto sample = kDrawingSamples.find(std::string(option.name));
        ASSERT_NE(sample, kDrawingSamples.end()) << "a drawing option without a sample value";
        std::vector<std::string> args = {"--font-text", "/nowhere/small.font", "-o", "-",
                                         std::string(option.name)};
        args.insert(args.end(), sample->second.begin(), sample->second.end());
        const Parsed parsed = Parse(args);
        EXPECT_FALSE(parsed.line.options.has_value());
        EXPECT_EQ(parsed.line.exitCode, kExitUsage);
        EXPECT_EQ(parsed.err, "zeichenwerk-cli: " + std::string(option.name) +
                                  " passt nicht zu --font-text: der Fonttext ist schon "
                                  "gezeichnet\n");
    }
}

// The help, the manual page and the bash completion name every option of the table.
TEST(CommandLineTest, HelpManualPageAndCompletionNameEveryOption) {
    const Parsed help = Parse({"--help"});
    EXPECT_EQ(help.line.exitCode, kExitWritten);
    const std::string manual = testing::FileBytes(ZW_SOURCE_DIR "/dist/zeichenwerk-cli.1.in");
    const std::string completion = testing::FileBytes(ZW_SOURCE_DIR "/dist/zeichenwerk-cli.bash");
    for (const CliOptionName& option : CliOptionNames()) {
        const std::string name(option.name);
        SCOPED_TRACE(name);
        EXPECT_NE(help.out.find(name), std::string::npos);
        // roff writes each "-" of an option as "\-".
        std::string roff;
        for (const char ch : name) {
            roff += ch == '-' ? std::string("\\-") : std::string(1, ch);
        }
        EXPECT_NE(manual.find(roff), std::string::npos);
        EXPECT_NE(completion.find(name + " "), std::string::npos);
    }
}

// A user's mistake is said as it is; anything else is a fault of the program, and the
// message says so, so that it is reported rather than taken for a wrong call.
TEST(CommandLineTest, AUserErrorAndAFaultOfTheProgramAreToldApart) {
    CliOptions options;
    options.font.family.clear();
    options.font.file = "/nowhere/none.ttf";
    options.output = "-";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCliJob(options, out, err), kExitFailure);
    EXPECT_EQ(err.str(), "zeichenwerk-cli: Die Schriftdatei \"/nowhere/none.ttf\" gibt es nicht.\n");

    // Settings no option can give: the engine refuses them as a caller's fault.
    options.font.file = ZW_DEJAVU_DIR "/DejaVuSans.ttf";
    options.settings.to = 300;
    std::ostringstream internal;
    EXPECT_EQ(RunCliJob(options, out, internal), kExitFailure);
    EXPECT_EQ(internal.str().rfind("zeichenwerk-cli: interner Fehler des Programms (bitte melden, "
                                   "mit dem Aufruf): ",
                                   0),
              0u)
        << internal.str();
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace zw
