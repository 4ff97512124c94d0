// The options of zeichenwerk-cli read in-process: the command that a window state names
// gives that state back, and the table of options is the one list that the refusals, the
// manual page and the completion follow.

#include "app/cli/cli_job.h"
#include "app/cli/command_line.h"
#include "font/command_options.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "usage_error_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zw {
namespace {

namespace fs = std::filesystem;

// What one call of the parser leaves behind: its result and the text of both streams, kept as
// strings so that a test can compare them exactly. When `line.options` is empty, as after a
// refused call, `line.exitCode` tells how the call ended.
struct Parsed {
    CommandLine line;
    std::string out;
    std::string err;
};

// Runs the real parser in this process on a list of arguments, as main would with its argv, so no
// shell splits or unquotes anything: each string in `args` reaches the parser as one argument.
Parsed Parse(const std::vector<std::string>& args) {
    // The program's name comes first because argv[0] is not an argument; without it the first
    // option under test would sit in that place.
    std::vector<const char*> argv = {"zeichenwerk-cli"};
    for (const std::string& arg : args) {
        // These are pointers into the strings of `args`, not copies. They stay valid because
        // `args` is constant and outlives the call. An argument with a NUL byte inside would end
        // there for the parser.
        argv.push_back(arg.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    Parsed parsed;
    // argc alone bounds the array here: no null pointer closes `argv`, unlike the argv that main
    // receives. Both streams are local, so messages end up in `parsed` and not in the test's own
    // output.
    parsed.line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

// One state of the window, in the three parts that CommandOptions takes. `name` only labels a
// failure through SCOPED_TRACE; it does not enter the command.
struct StateCase {
    const char* name;
    FontSpec font;
    RunSettings settings;
    BlankEdges edges;
};

// The states for the round trip through CommandOptions and Parse. Each changes some fields and
// leaves the others at their defaults, so it also shows that an untouched field comes back
// untouched. A state must be one the command line can express: options that exclude each other,
// such as --pixels and --size, may not both be needed for it.
std::vector<StateCase> States() {
    std::vector<StateCase> states;
    // A spec whose one source is a font file. The family is cleared because a family and a file
    // together are refused on the command line, and the spec read back is compared as a whole.
    const auto file = [](const char* path) {
        FontSpec font;
        font.family.clear();
        font.file = path;
        return font;
    };
    states.push_back({"defaults", file("/fonts/DejaVuSans.ttf"), {}, {}});
    {
        // The four edges have four different values, so two edges swapped on the way through the
        // options cannot go unnoticed.
        StateCase c{"family in pixels, bold italic, auto hinting, ink cell, code page",
                    {},
                    {},
                    {1, 2, 3, 4}};
        // This state is drawn from an installed family, so it starts from a plain FontSpec instead
        // of the `file` helper, and no face is set: --face is refused with --font.
        c.font.family = "DejaVu Sans Mono";
        // The size is in pixels here and in points in the next state, since one command can carry
        // either --pixels or --size but not both.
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
        // The edges are written out as zeros here, while the first state leaves them at the
        // defaults of BlankEdges; either way the same values have to come back.
        StateCase c{"face of a collection, range, blanks, hex, spacing, comment, no hinting",
                    file("/fonts/Set.ttc"),
                    {},
                    {0, 0, 0, 0}};
        // A face number can be read back only beside --font-file, which is why this state is built
        // on the path of a collection.
        c.font.faceIndex = 1;
        c.font.pointSize = 13;
        c.font.hinting = FontSpec::Hinting::None;
        c.font.underline = true;
        c.font.strikeOut = true;
        c.settings.to = 126;
        // The codes mix a lone one (65), a run of neighbours (67 to 69) and the last code of the
        // range itself (126). --blank reads single codes as well as ranges like "67-69", so a run
        // has to unfold into the same list again, without its neighbour 66.
        c.settings.blankCodes = {65, 67, 68, 69, 126};
        c.settings.labelName = "Mono10";
        c.settings.format = ValueFormat::Hex;
        c.settings.spacing = 2;
        c.settings.commandComment = true;
        states.push_back(c);
    }
    {
        // The blank and the apostrophe in the path would need quoting in a shell. CommandOptions
        // hands over a list that goes straight to Parse, so the path must stand in it unquoted;
        // quotes added at that stage would become part of the file name.
        StateCase c{"a path and family that need quoting", file("/my fonts/it's.ttf"), {}, {}};
        c.font.charset = CodePageId::Iso8859_15;
        // The smallest range there is: the codes start at 32 and --last refuses 31, so this font
        // holds the single code 32.
        c.settings.to = 32;
        states.push_back(c);
    }
    {
        StateCase c{"maps from the font and a second file, a flash limit",
                    file("/fonts/DejaVuSans.ttf"),
                    {},
                    {}};
        // The range has to reach beyond the mapped codes, here 127 to 131, and the two blank codes
        // lie well below them.
        c.settings.to = 140;
        c.settings.blankCodes = {33, 34};
        // Codes 128 and 129 are neighbours with neighbouring characters, yet must come back as two
        // entries. Entries with an empty path stand beside entries with a path, and two different
        // paths follow each other, so a path may not leak into the next entry. The comma and the
        // blank in "/my icons/sym,bols.ttf" belong to the path and must not be read as separators.
        c.settings.maps = {{127, U'°', ""},
                           {128, U'①', ""},
                           {129, U'②', ""},
                           {130, U'→', "/my icons/sym,bols.ttf"},
                           {131, U'☺', "icons.ttf"}};
        c.settings.maxBytes = 20000;
        states.push_back(c);
    }
    return states;
}

// What the window copies as its command line makes the window's state again.
TEST(CommandLineTest, TheOptionsOfAStateParseBackToThatState) {
    for (const StateCase& c : States()) {
        SCOPED_TRACE(c.name);
        // CommandOptions turns the state into arguments, Parse turns them into options again, and
        // the two ends are compared. No argument text is spelled out here, so the wording of the
        // command may change as long as it still means the same state.
        std::vector<std::string> args = CommandOptions(c.font, c.settings, c.edges);
        // The state has no output of its own, and a command without one is refused. "-" names
        // standard output, so the call is complete without a file.
        args.insert(args.end(), {"-o", "-"});
        const Parsed parsed = Parse(args);
        // The options are dereferenced below, so this has to be an ASSERT: it ends the test at the
        // first state that does not parse, and the states after it are not tried.
        ASSERT_TRUE(parsed.line.options.has_value()) << parsed.err;
        const CliOptions& options = *parsed.line.options;
        EXPECT_EQ(options.font, c.font);
        EXPECT_EQ(options.settings, c.settings);
        // The edges are compared one by one, so that a failure names the edge that went wrong.
        EXPECT_EQ(options.edges.top, c.edges.top);
        EXPECT_EQ(options.edges.bottom, c.edges.bottom);
        EXPECT_EQ(options.edges.left, c.edges.left);
        EXPECT_EQ(options.edges.right, c.edges.right);
        // A command that the window offers must also parse without a warning, not merely give the
        // right state.
        EXPECT_TRUE(options.warnings.empty());
    }
}

// A file named like an option ("-x.ttf", "--help.ttf") is named so that the command still
// runs: the command line reads back the same file.
TEST(CommandLineTest, AFileNamedLikeAnOptionIsNamedSoThatTheCommandRuns) {
    // The names look like a short option, like a long one, and like the sign for standard input or
    // output. Written bare after --font-file, the first two would risk being read as options.
    for (const char* name : {"-x.ttf", "--help.ttf", "-"}) {
        SCOPED_TRACE(name);
        FontSpec font;
        font.file = name;
        std::vector<std::string> args = CommandOptions(font, {}, {});
        args.insert(args.end(), {"-o", "-"});
        const Parsed parsed = Parse(args);
        ASSERT_TRUE(parsed.line.options.has_value()) << parsed.err;
        // "./" still names the same file in the working folder but no longer starts with a dash:
        // "--help.ttf" comes back as "./--help.ttf". The path therefore differs in text from the
        // one put in, and comparing the whole FontSpec as in the test above would fail.
        EXPECT_EQ(parsed.line.options->font.file, std::string("./") + name);
    }
}

// Each option of the table takes a value or not; a sample for those that draw.
const std::map<std::string, std::vector<std::string>> kDrawingSamples = {
    {"--face", {"0"}},    {"--size", {"9"}},
    {"--pixels", {"12"}}, {"--hinting", {"auto"}},
    {"--cell", {"ink"}},  {"--bold", {}},
    {"--italic", {}},     {"--underline", {}},
    {"--strikeout", {}},  {"--last", {"100"}},
    {"--blank", {"65"}},  {"--comment", {}},
    {"--top", {"0"}},     {"--bottom", {"0"}},
    {"--left", {"0"}},    {"--right", {"0"}},
    {"--trim", {}},       {"--info", {}},
    {"--map", {"127=°"}}, {"--chars-from", {"x.bas"}},
    {"--pack", {}},       {"--max-bytes", {"1000"}},
};

// Only the options the arguments name are set up; every way of naming one still finds it:
// "--option=value", "-oFILE", and an option named only as another's value.
TEST(CommandLineTest, EveryFormOfAnOptionIsReadAsTheSpacedForm) {
    const std::string sans = ZW_DEJAVU_DIR "/DejaVuSans.ttf";
    // `args` is the form under test and `spaced` the same call with every value as an argument of
    // its own. The two must mean the same, down to the long name --output in one and -o in the
    // other.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> spaced;
    } cases[] = {
        {"values after =",
         {"--font-file=" + sans, "--pixels=16", "--name=Klein", "--output=-"},
         {"--font-file", sans, "--pixels", "16", "--name", "Klein", "-o", "-"}},
        {"-o with its value attached",
         {"--font-file", sans, "-o/tmp/x.font", "--hex"},
         {"--font-file", sans, "-o", "/tmp/x.font", "--hex"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both forms go through the same parser and are compared with each other, so a case needs
        // no expected values of its own.
        const Parsed parsed = Parse(c.args);
        const Parsed spaced = Parse(c.spaced);
        ASSERT_TRUE(parsed.line.options.has_value()) << parsed.err;
        ASSERT_TRUE(spaced.line.options.has_value()) << spaced.err;
        EXPECT_EQ(parsed.line.options->font, spaced.line.options->font);
        EXPECT_EQ(parsed.line.options->settings, spaced.line.options->settings);
        EXPECT_EQ(parsed.line.options->output, spaced.line.options->output);
        EXPECT_EQ(parsed.line.options->preview, spaced.line.options->preview);
        EXPECT_EQ(parsed.line.options->previewText, spaced.line.options->previewText);
        EXPECT_EQ(parsed.line.options->labelGiven, spaced.line.options->labelGiven);
    }
    // An option named as another's value is that value, whichever form: refused as a
    // value that is missing, not taken for the option (--bold would not suit --font-text).
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--preview-text", "--bold"},
          std::vector<std::string>{"--preview-text=--bold"}}) {
        // The call is complete apart from the value in question: --preview is there because
        // --preview-text is refused without it. The font text does not have to exist, as the
        // expected message is about the missing value and not about the file.
        std::vector<std::string> withText = {"--font-text", "/nowhere/small.font", "--preview",
                                             "-"};
        withText.insert(withText.end(), args.begin(), args.end());
        const Parsed parsed = Parse(withText);
        EXPECT_EQ(parsed.line.exitCode, kExitUsage);
        // The whole text is compared, so the message must be a single line and the same for both
        // forms. If --bold were taken for an option, the line would say instead that it does not
        // suit --font-text.
        EXPECT_EQ(parsed.err, "zeichenwerk-cli: --preview-text: der Wert fehlt (\"--bold\" ist "
                              "eine Option)\n");
    }
}

// A wrong call that the options alone show: exit code 2, one line naming the fault, and
// nothing written, whether -o names a new file or an existing one. "{scratch}" at the start
// of an argument stands for a folder of the test's own.
TEST(CommandLineTest, EveryWrongCallIsOneLineExitCodeTwoAndNoFile) {
    // A real font file, so that a missing font cannot be the reason for a refusal.
    const std::string kSans = ZW_DEJAVU_DIR "/DejaVuSans.ttf";
    // Each row should hold one fault only, or the message may name another than the one meant.
    // Rows on numbers step just over a limit: --last is refused at 31 and at 256, while States()
    // shows that 32 is accepted.
    const struct {
        const char* name;
        std::vector<std::string> args;
        // A piece of the error line that has to appear. A bare "--size" asks only that the option
        // is named; a longer text such as "--size: genau ein Wert" also fixes the reason.
        std::string mentions;
        // False where the row gives its own -o, where the missing -o is the fault, or where --info
        // would clash with it. "info with an output file" is true on purpose: there the prepended
        // -o is itself the fault.
        bool takesOutput; // -o is prepended: once a new file, once an existing one
    } cases[] = {
        {"unknown option", {"--font-file", kSans, "--frobnicate"}, "--frobnicate", true},
        {"stray argument", {"--font-file", kSans, "extra"}, "extra", true},
        {"size not a number", {"--font-file", kSans, "--size", "abc"}, "--size", true},
        {"size not whole", {"--font-file", kSans, "--size", "8.5"}, "--size", true},
        {"size 0", {"--font-file", kSans, "--size", "0"}, "--size", true},
        {"size 501", {"--font-file", kSans, "--size", "501"}, "--size", true},
        {"size without value", {"--font-file", kSans, "--size"}, "--size: genau ein Wert", true},
        {"size is followed by an option",
         {"--font-file", kSans, "--size", "--hex"},
         "--size: der Wert fehlt",
         true},
        {"size given twice",
         {"--font-file", kSans, "--size", "8", "--size", "9"},
         "--size: genau ein Wert",
         true},
        // A switch may be given as --hex=0 or --hex=1, nothing else.
        {"switch with a word",
         {"--font-file", kSans, "--hex=abc"},
         "--hex ist ein Schalter und steht ohne Wert, nicht mit \"abc\"",
         true},
        {"switch with a German no",
         {"--font-file", kSans, "--comment=nein"},
         "--comment ist ein Schalter und steht ohne Wert, nicht mit \"nein\"",
         true},
        {"info with a value", {"--font-file", kSans, "--info=x"}, "--info ist ein Schalter", false},
        {"pixels 0", {"--font-file", kSans, "--pixels", "0"}, "--pixels", true},
        {"pixels 601", {"--font-file", kSans, "--pixels", "601"}, "--pixels", true},
        {"pixels and size",
         {"--font-file", kSans, "--pixels", "16", "--size", "12"},
         "--pixels und --size schließen einander aus",
         true},
        {"size and pixels",
         {"--font-file", kSans, "--size", "8", "--pixels", "11"},
         "--pixels und --size schließen einander aus",
         true},
        {"hinting unknown",
         {"--font-file", kSans, "--hinting", "light"},
         "\"light\" ist keine der Möglichkeiten font, auto, none",
         true},
        {"hinting is followed by an option",
         {"--font-file", kSans, "--hinting", "--hex"},
         "--hinting: der Wert fehlt",
         true},
        {"cell unknown",
         {"--font-file", kSans, "--cell", "tinte"},
         "\"tinte\" ist keine der Möglichkeiten font, ink",
         true},
        {"cell is followed by an option",
         {"--font-file", kSans, "--cell", "--hex"},
         "--cell: der Wert fehlt",
         true},
        {"face 65536", {"--font-file", kSans, "--face", "65536"}, "--face", true},
        {"face with a family",
         {"--font", "DejaVu Sans", "--face", "0"},
         "--face gilt nur mit --font-file",
         true},
        {"last 31", {"--font-file", kSans, "--last", "31"}, "--last", true},
        {"last 256", {"--font-file", kSans, "--last", "256"}, "--last", true},
        {"negative edge", {"--font-file", kSans, "--top", "-1"}, "--top: \"-1\" ist negativ", true},
        {"spacing 256", {"--font-file", kSans, "--spacing", "256"}, "--spacing", true},
        {"spacing negative",
         {"--font-file", kSans, "--spacing", "-2"},
         "--spacing: \"-2\" ist negativ",
         true},
        // A hundred thousand digits are not echoed: the message quotes the first few dozen.
        {"a number of a hundred thousand digits",
         {"--font-file", kSans, "--size", std::string(100'000, '9')},
         "--size: \"9999999999999999999999999999999999999999…\" ist keine ganze Zahl",
         true},
        {"edge over 255", {"--font-file", kSans, "--right", "256"}, "--right", true},
        {"font and font file",
         {"--font", "DejaVu Sans", "--font-file", kSans},
         "--font-file",
         true},
        {"neither font nor font file", {"--size", "8"}, "--font", true},
        {"font family empty", {"--font", ""}, "--font: der Name der Schriftfamilie ist leer", true},
        {"font file path empty", {"--font-file", ""}, "--font-file: der Pfad", true},
        {"font is followed by an option", {"--font", "--bold"}, "--font: der Wert fehlt", true},
        {"no output", {"--font-file", kSans}, "-o", false},
        {"output is followed by an option",
         {"--font-file", kSans, "-o", "--hex"},
         "--output: der Wert fehlt",
         false},
        // A short option is an option too: "-o -h" would write a file named "-h".
        {"output is followed by a short option",
         {"--font-file", kSans, "-o", "-h"},
         "--output: der Wert fehlt (\"-h\" ist eine Option)",
         false},
        {"output joined to a short option",
         {"--font-file", kSans, "-o-h"},
         "--output: der Wert fehlt (\"-h\" ist eine Option)",
         false},
        {"output given as a short option",
         {"--font-file", kSans, "--output", "-o"},
         "--output: der Wert fehlt (\"-o\" ist eine Option)",
         false},
        {"preview is followed by a short option",
         {"--font-file", kSans, "--preview", "-o", "{scratch}/p.png"},
         "--preview: der Wert fehlt (\"-o\" ist eine Option)",
         false},
        {"size is followed by a short option",
         {"--font-file", kSans, "--size", "-h"},
         "--size: der Wert fehlt (\"-h\" ist eine Option)",
         true},
        {"name is followed by a short option",
         {"--font-file", kSans, "--name", "-x"},
         "--name: der Wert fehlt (\"-x\" ist eine Option)",
         true},
        {"info with an output file", {"--font-file", kSans, "--info"}, "--info", true},
        {"blank code below 32", {"--font-file", kSans, "--blank", "20-40"}, "20-40", true},
        {"blank range reversed", {"--font-file", kSans, "--blank", "50-40"}, "50-40", true},
        {"blank list with a gap", {"--font-file", kSans, "--blank", "65,,66"}, "--blank", true},
        {"blank list ending in a comma", {"--font-file", kSans, "--blank", "65,"}, "--blank", true},
        {"hex and decimal",
         {"--font-file", kSans, "--hex", "--decimal"},
         "--hex und --decimal schließen einander aus",
         true},
        {"comment with a line break in the font file's path",
         {"--font-file", "{scratch}/new\nline.ttf", "--comment"},
         "--comment: --font-file \"",
         true},
        {"comment with a tab in the family",
         {"--font", "DejaVu\tSans", "--comment"},
         "enthält ein Steuerzeichen",
         true},
        {"unknown argument with an escape sequence",
         {"--font-file", kSans, "\x1b]0;title\x07\x1b[2J"},
         "unbekanntes Argument: \\x1B]0;title\\x07\\x1B[2J",
         true},
        {"name outside Windows-1252", {"--font-file", kSans, "--name", "\xce\xa9"}, "--name", true},
        {"name outside Windows-1251",
         {"--font-file", kSans, "--codepage", "1251", "--name",
          "K\xc3\xa4"
          "fer"},
         "in Windows-1251 nicht",
         true},
        {"unknown code page", {"--font-file", kSans, "--codepage", "cp1252"}, "--codepage", true},
        {"code page is followed by an option",
         {"--font-file", kSans, "--codepage", "--hex"},
         "--codepage: der Wert fehlt",
         true},
        {"name is followed by an option",
         {"--font-file", kSans, "--name", "--hex"},
         "--name: der Wert fehlt",
         true},
        {"name empty", {"--font-file", kSans, "--name", ""}, "--name: Der Fontname ist leer", true},
        {"name with a line break",
         {"--font-file", kSans, "--name", "Zeile\nZwei"},
         "Zeilenumbruch",
         true},
        {"name in an overlong form",
         {"--font-file", kSans, "--name",
          "\xc1\x81"
          "bc"},
         "--name: \"\\xC1\\x81bc\" ist kein gültiges UTF-8",
         true},
        {"name with a surrogate",
         {"--font-file", kSans, "--name", "A\xed\xa0\x80"},
         "ist kein gültiges UTF-8",
         true},
        {"family beyond U+10FFFF",
         {"--font", "\xf4\x90\x80\x80"},
         "--font: \"\\xF4\\x90\\x80\\x80\" ist kein gültiges UTF-8",
         true},
        {"name with a space", {"--font-file", kSans, "--name", "Mein Font"}, "Leerzeichen", true},
        {"name with a colon", {"--font-file", kSans, "--name", "Font:"}, "„:“", true},
        {"name starting with a digit", {"--font-file", kSans, "--name", "8x16"}, "„8“", true},
        {"name with an umlaut", {"--font-file", kSans, "--name", "Schrift_\xc3\xa4"}, "„ä“", true},
        {"name longer than 32",
         {"--font-file", kSans, "--name", std::string(33, 'Z')},
         "33 Zeichen",
         true},
        {"font text and a font file",
         {"--font-text", "{scratch}/small.font", "--font-file", kSans},
         "--font-file und --font-text schließen einander aus",
         true},
        {"font text path empty", {"--font-text", ""}, "--font-text: der Pfad", true},
        {"font text with a size",
         {"--font-text", "{scratch}/small.font", "--size", "9"},
         "--size passt nicht zu --font-text",
         true},
        {"font text with the ink cell",
         {"--font-text", "{scratch}/small.font", "--cell", "ink"},
         "--cell passt nicht zu --font-text",
         true},
        {"font text with edges",
         {"--font-text", "{scratch}/small.font", "--trim"},
         "--trim passt nicht zu --font-text",
         true},
        {"font text with the command comment",
         {"--font-text", "{scratch}/small.font", "--comment"},
         "--comment passt nicht zu --font-text",
         true},
        {"font text in a code page that cannot name its label",
         {"--font-text", "{scratch}/small.font", "--codepage", "1251", "--name", "K\xc3\xa4"},
         "in Windows-1251 nicht",
         true},
        {"preview text without a preview",
         {"--font-file", kSans, "--preview-text", "Hallo"},
         "--preview-text gilt nur mit --preview",
         true},
        {"preview scale without a preview",
         {"--font-file", kSans, "--preview-scale", "2"},
         "--preview-scale gilt nur mit --preview",
         true},
        {"preview scale 0",
         {"--font-file", kSans, "--preview", "{scratch}/p.png", "--preview-scale", "0"},
         "--preview-scale",
         true},
        {"preview scale 17",
         {"--font-file", kSans, "--preview", "{scratch}/p.png", "--preview-scale", "17"},
         "--preview-scale",
         true},
        {"preview text empty",
         {"--font-file", kSans, "--preview", "{scratch}/p.png", "--preview-text", ""},
         "--preview-text: der Text ist leer",
         true},
        {"preview text beyond --last",
         {"--font-file", kSans, "--last", "126", "--preview", "{scratch}/p.png", "--preview-text",
          "Gr\xc3\xbc\xc3\x9f dich"},
         "--preview-text: Das Zeichen „ü“ (Code 252) hat der Font nicht; er reicht von Code 32 "
         "bis 126.",
         true},
        {"preview text in an overlong form",
         {"--font-file", kSans, "--preview", "{scratch}/p.png", "--preview-text", "\xe0\x81\x81"},
         "--preview-text: \"\\xE0\\x81\\x81\" ist kein gültiges UTF-8",
         true},
        {"preview text outside the code page",
         {"--font-file", kSans, "--preview", "{scratch}/p.png", "--preview-text", "\xce\xa9"},
         "„Ω“ gibt es in Windows-1252 nicht",
         true},
        {"preview with info",
         {"--font-file", kSans, "--info", "--preview", "{scratch}/p.png"},
         "--preview passt nicht dazu",
         false},
        // An empty value is refused whatever the option, rather than read as "none" or
        // as a value the option does not have.
        {"output path empty, with a preview",
         {"--font-file", kSans, "-o", "", "--preview", "{scratch}/p.png"},
         "--output: der Pfad der Ausgabedatei ist leer",
         false},
        {"output path empty", {"--font-file", kSans, "-o", ""}, "--output: der Pfad", false},
        {"blank list empty",
         {"--font-file", kSans, "--blank", ""},
         "--blank: die Liste der Codes ist leer",
         true},
        {"code page empty",
         {"--font-file", kSans, "--codepage", ""},
         "--codepage: der Name der Codepage ist leer",
         true},
        {"hinting empty",
         {"--font-file", kSans, "--hinting", ""},
         "--hinting: der Wert ist leer",
         true},
        {"cell empty", {"--font-file", kSans, "--cell", ""}, "--cell: der Wert ist leer", true},
        {"size empty", {"--font-file", kSans, "--size", ""}, "--size: die Zahl ist leer", true},
        {"pixels empty", {"--font-file", kSans, "--pixels", ""}, "--pixels: die Zahl", true},
        {"face empty", {"--font-file", kSans, "--face", ""}, "--face: die Zahl ist leer", true},
        {"last empty", {"--font-file", kSans, "--last", ""}, "--last: die Zahl ist leer", true},
        {"spacing empty", {"--font-file", kSans, "--spacing", ""}, "--spacing: die Zahl", true},
        {"edge empty", {"--font-file", kSans, "--left", ""}, "--left: die Zahl ist leer", true},
        {"preview scale empty",
         {"--font-file", kSans, "--preview", "{scratch}/p.png", "--preview-scale", ""},
         "--preview-scale: die Zahl ist leer",
         true},
    };
    // All rows share this folder, so each must leave it empty for the next. A stray file shows up
    // in the rows that follow as well; the first failure is the one to look at.
    const testing::ScratchFolder folder("zw-command-line");
    const fs::path scratch = folder.path();
    // Lists the folder without sorting. The iterator gives no fixed order, which does not matter
    // while at most one name is expected; a check for two or more would have to sort them first.
    const auto folderNames = [&scratch] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    };
    const std::string old = "old contents\r\n";
    for (const auto& c : cases) {
        // The new file comes first: it needs the folder empty, and the round with the existing
        // file clears up after itself.
        for (const bool existing : {false, true}) {
            // Without the prepended -o the call does not name the target, so a second round would
            // only repeat the first.
            if (existing && !c.takesOutput) {
                continue;
            }
            SCOPED_TRACE(std::string(c.name) + (existing ? ", existing file" : ", new file"));
            const fs::path target = scratch / (existing ? "existing.font" : "new.font");
            if (existing) {
                // Binary mode keeps the CR LF as written on every platform, which the comparison
                // by bytes below relies on. The stream is a temporary: it is flushed and closed at
                // the end of this statement, before the parser runs.
                std::ofstream(target, std::ios::binary) << old;
            }
            std::vector<std::string> args;
            if (c.takesOutput) {
                // -o goes in front, not at the end, because some rows end in an option without its
                // value. With -o behind it, "--size" would be followed by an option and be refused
                // with "der Wert fehlt" instead of "genau ein Wert".
                args = {"-o", target.string()};
            }
            // A copy of the argument, since the placeholder is replaced in it and the table is
            // constant.
            for (std::string arg : c.args) {
                // rfind with position 0 matches only at the very start, so the placeholder is not
                // replaced further inside an argument.
                if (arg.rfind("{scratch}", 0) == 0) {
                    // "{scratch}" is 9 characters long, so "{scratch}/p.png" keeps "/p.png" and
                    // becomes a path in the folder. The table needs the placeholder because it is
                    // built before the folder exists.
                    arg = scratch.string() + arg.substr(9);
                }
                args.push_back(arg);
            }
            // Only the parser runs, not RunCliJob, so every fault in the table has to be found
            // from the options alone. That includes the preview text: "ü" is code 252 in
            // Windows-1252, which lies beyond --last 126 and is refused before any font is drawn.
            const Parsed parsed = Parse(args);
            // From here on the checks are EXPECTs, so that a failing row still reaches the
            // clean-up below and the other rows still run.
            EXPECT_FALSE(parsed.line.options.has_value());
            EXPECT_EQ(parsed.line.exitCode, kExitUsage);
            EXPECT_EQ(parsed.out, "");
            testing::ExpectOneErrorLineNaming(parsed.err, c.mentions);
            // rfind gives 0 only if the line begins with the program's name; a name further inside
            // gives npos and fails.
            EXPECT_EQ(parsed.err.rfind("zeichenwerk-cli: ", 0), 0u) << parsed.err;
            if (existing) {
                // The full list of names is compared, so a preview such as p.png written before
                // the refusal would be noticed too, not just a change to the target.
                EXPECT_EQ(folderNames(), std::vector<std::string>{"existing.font"});
                EXPECT_EQ(testing::FileBytes(target), old);
                // The next row starts with its new-file round, which expects an empty folder.
                fs::remove(target);
            } else {
                EXPECT_EQ(folderNames(), std::vector<std::string>{});
            }
        }
    }
}

// A font text is drawn already: every drawing option of the table is refused with it,
// and every other one is not refused for drawing.
TEST(CommandLineTest, EveryDrawingOptionOfTheTableIsRefusedWithAFontText) {
    // The loop follows the program's own table, so an option added there is tested without a
    // change here, apart from the sample that a drawing option needs.
    for (const CliOptionName& option : CliOptionNames()) {
        SCOPED_TRACE(std::string(option.name));
        if (!option.drawing) {
            // Keeps the samples in step with the table: an option that no longer counts as drawing
            // must lose its entry in kDrawingSamples.
            EXPECT_EQ(kDrawingSamples.count(std::string(option.name)), 0u);
            continue;
        }
        const auto sample = kDrawingSamples.find(std::string(option.name));
        // An ASSERT, as `sample` is dereferenced below. A new drawing option without an entry ends
        // the test here instead of being passed over.
        ASSERT_NE(sample, kDrawingSamples.end()) << "a drawing option without a sample value";
        std::vector<std::string> args = {"--font-text", "/nowhere/small.font", "-o", "-",
                                         std::string(option.name)};
        // For a switch such as --bold the sample is empty and nothing is added; "--size" gets "9"
        // behind it. The sample has to be a valid value, or the refusal could be about the value
        // instead.
        args.insert(args.end(), sample->second.begin(), sample->second.end());
        const Parsed parsed = Parse(args);
        EXPECT_FALSE(parsed.line.options.has_value());
        EXPECT_EQ(parsed.line.exitCode, kExitUsage);
        // This message has to win over others that the same call could earn: --info is also
        // refused beside -o, and --face without --font-file. A change in the order of the parser's
        // checks can therefore break this test although each call is still refused.
        EXPECT_EQ(parsed.err, "zeichenwerk-cli: " + std::string(option.name) +
                                  " passt nicht zu --font-text: der Fonttext ist schon "
                                  "gezeichnet\n");
    }
}

// The help, the manual page and the bash completion name every option of the table.
TEST(CommandLineTest, HelpManualPageAndCompletionNameEveryOption) {
    // Help that was asked for is a success: the text goes to standard output, and the exit code is
    // that of a run that did its work.
    const Parsed help = Parse({"--help"});
    EXPECT_EQ(help.line.exitCode, kExitWritten);
    // The headings are German too: CLI11's own would be "Usage:", "[OPTIONS]", "Options:".
    EXPECT_NE(help.out.find("\nAufruf: zeichenwerk-cli [OPTIONEN]\n"), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("\nOptionen:\n"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("Usage"), std::string::npos);
    // The search heeds upper and lower case, and neither "Optionen" nor "[OPTIONEN]" contains
    // "Options", so the German headings pass.
    EXPECT_EQ(help.out.find("Options"), std::string::npos);
    // The page is read as the template in the source tree, so the test needs that tree at the path
    // ZW_SOURCE_DIR it was built with.
    const std::string manual = testing::FileBytes(ZW_SOURCE_DIR "/dist/zeichenwerk-cli.1.in");
    const std::string completion = testing::FileBytes(ZW_SOURCE_DIR "/dist/zeichenwerk-cli.bash");
    for (const CliOptionName& option : CliOptionNames()) {
        const std::string name(option.name);
        SCOPED_TRACE(name);
        EXPECT_NE(help.out.find(name), std::string::npos);
        // roff writes each "-" of an option as "\-".
        std::string roff;
        for (const char ch : name) {
            // "--max-bytes" becomes "\-\-max\-bytes". An option written in the page with plain
            // dashes is not found.
            roff += ch == '-' ? std::string("\\-") : std::string(1, ch);
        }
        EXPECT_NE(manual.find(roff), std::string::npos);
        // The blank behind the name keeps "--preview" from being found in "--preview-text". It
        // also means that the completion must have a blank after each option somewhere, even after
        // the last one of a list; a quote or a line break in its place does not count.
        EXPECT_NE(completion.find(name + " "), std::string::npos);
    }
}

// A user's mistake is said as it is; anything else is a fault of the program, and the
// message says so, so that it is reported rather than taken for a wrong call.
TEST(CommandLineTest, AUserErrorAndAFaultOfTheProgramAreToldApart) {
    // The options are filled in by hand and given to RunCliJob directly, because the second half
    // needs a value that the parser would not let through.
    CliOptions options;
    options.font.family.clear();
    options.font.file = "/nowhere/none.ttf";
    options.output = "-";
    std::ostringstream out;
    std::ostringstream err;
    // A font file that is missing gives kExitFailure, not kExitUsage: the call is well formed, and
    // the fault shows only when the job opens the file.
    EXPECT_EQ(RunCliJob(options, out, err), kExitFailure);
    EXPECT_EQ(err.str(),
              "zeichenwerk-cli: Die Schriftdatei \"/nowhere/none.ttf\" gibt es nicht.\n");

    // Settings no option can give: the engine refuses them as a caller's fault.
    options.font.file = ZW_DEJAVU_DIR "/DejaVuSans.ttf";
    // --last already refuses 256, so 300 can come only from code that fills in the settings
    // itself. The font file now has to exist, or the job would stop at the first error again.
    options.settings.to = 300;
    // A stream of its own, so that the first message does not stand in front of the second and
    // spoil the check of how it begins.
    std::ostringstream internal;
    EXPECT_EQ(RunCliJob(options, out, internal), kExitFailure);
    // Only the beginning is fixed; what follows the colon is the text of the fault itself and may
    // change.
    EXPECT_EQ(internal.str().rfind("zeichenwerk-cli: interner Fehler des Programms (bitte melden, "
                                   "mit dem Aufruf): ",
                                   0),
              0u)
        << internal.str();
    // Both runs share `out`, so this one check covers both: with "-" as the output, a failed job
    // must not leave part of a font text on standard output.
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace zw
