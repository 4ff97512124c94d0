#include "app/cli/command_line.h"

#include "capture/font_sizes.h"
#include "font/bascom_font.h"
#include "font/character_set.h"
#include "font/code_list.h"
#include "font/conversion_job.h"
#include "font/font_file.h"
#include "font/number_ranges.h"
#include "font/preview_png.h"
#include "font/sample_text.h"
#include "model/char_tables.h"
#include "model/code_page.h"
#include "model/utf8.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zw {

namespace {

// CLI11 hands an option the next argument as its value even when that argument is
// another option ("--name --hex"); a value that looks like one means the value is
// missing. "-" alone is standard output, "-1" a number.
bool LooksLikeAnOption(const std::string& text) {
    return text.size() >= 2 && text[0] == '-' && (text[1] < '0' || text[1] > '9');
}

// What is wrong with an option's value before its meaning is looked at: it is empty
// (`what` names it: "der Pfad des Vorschaubilds"), or it is the next option. An empty
// value never means "none": -o '' would write nothing and say so nowhere. Without
// `what`, the option's own check says why an empty value is refused.
std::string ValueProblem(const std::string& text, const char* what) {
    if (text.empty() && what != nullptr) {
        return std::string(what) + " ist leer";
    }
    if (LooksLikeAnOption(text)) {
        return "der Wert fehlt (\"" + ShownInput(text) + "\" ist eine Option)";
    }
    return {};
}

// A whole decimal number within limits, written back without leading zeros: CLI11
// converts with base 0 and would read "010" as octal 8 and refuse "08" in English.
// Its own range check would accept "8.0" for an int and word its message in English.
CLI::Validator WholeNumberIn(NumberRange range) {
    return CLI::Validator(
        [range](std::string& text) -> std::string {
            if (std::string problem = ValueProblem(text, "die Zahl"); !problem.empty()) {
                return problem;
            }
            const WholeNumber number = ReadWholeNumber(text, range);
            if (!number.problem.empty()) {
                return number.problem;
            }
            text = std::to_string(number.value);
            return {};
        },
        // The option texts name the limits already; no second copy in the help.
        std::string());
}

// The value of a text option, `what` it is: it must be there rather than be empty or
// the next option.
CLI::Validator TextValue(const char* what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return ValueProblem(text, what); },
        std::string());
}

// The command-line names of the code pages, as the help and a refusal list them.
std::string CodePageNames() {
    std::string names;
    for (const CodePageId id : CodePage::all()) {
        names += (names.empty() ? "" : " ") + std::string(CodePage::nameOf(id));
    }
    return names;
}

// A choice by its name on the command line, one of `names` in the order the refusal
// lists them.
template <typename Choice, std::size_t N>
CLI::Validator ChoiceName(Choice& choice, const std::pair<const char*, Choice> (&names)[N]) {
    return CLI::Validator(
        [&choice, &names](std::string& text) -> std::string {
            if (std::string problem = ValueProblem(text, "der Wert"); !problem.empty()) {
                return problem;
            }
            if (std::string problem = ChoiceRefusal(names, text); !problem.empty()) {
                return problem;
            }
            choice = ChoiceNamed(names, text, choice);
            return {};
        },
        std::string());
}

// CLI11's own texts end in a line break; what an argument holds is escaped.
int UsageError(std::ostream& err, std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    err << ("zeichenwerk-cli: " + OneLineMessage(message) + '\n');
    return kExitUsage;
}

// CLI11 converts only the switches itself (every value goes through our checks first),
// and a switch given a value it cannot read (--hex=abc) is worded in English: "Could not
// convert: --hex = abc", or the switch's name before a colon.
std::string SwitchValueProblem(const std::string& what) {
    constexpr std::string_view kCouldNot = "Could not convert: ";
    std::string name;
    std::string value;
    if (what.starts_with(kCouldNot)) {
        const std::string rest = what.substr(kCouldNot.size());
        const std::size_t equals = rest.find(" = ");
        name = rest.substr(0, equals);
        if (equals != std::string::npos) {
            value = rest.substr(equals + 3);
        }
    } else {
        name = what.substr(0, what.find(':'));
    }
    if (name.empty() || !name.starts_with('-') || name.find(' ') != std::string::npos) {
        return what;
    }
    return name + " ist ein Schalter und steht ohne Wert" +
           (value.empty() ? std::string() : ", nicht mit \"" + ShownInput(value) + "\"");
}

// A name as compared with the others: "-" is standard output, wherever that leads.
std::string AsFileName(const std::string& name) {
    return name == "-" ? "/dev/stdout" : name;
}

// One name, or two that lead to the same file, as a message quotes them.
std::string QuotedNames(const std::string& first, const std::string& second) {
    constexpr std::size_t kShownLength = 100;
    const auto quoted = [](const std::string& name) {
        return "\"" + ShownInput(name, kShownLength) + "\"";
    };
    return first == second ? quoted(first) : "(" + quoted(first) + " und " + quoted(second) + ")";
}

// Two names the run writes, or one it writes and one it reads, that lead to one file:
// the second write would land in or over the first, or a write would replace what is
// read. Links, other spellings, hard links and the names of open descriptors count.
std::optional<std::string> SameFileProblem(const CliOptions& options) {
    if (!options.output.empty() && !options.preview.empty() &&
        SameFile(AsFileName(options.output), AsFileName(options.preview))) {
        const std::string names = QuotedNames(options.output, options.preview);
        // Through descriptors, both would be mixed in one stream.
        const bool stream = options.output == "-" || options.preview == "-" ||
                            NamesOpenDescriptor(options.output) ||
                            NamesOpenDescriptor(options.preview);
        return stream ? "-o und --preview nennen dasselbe Ziel " + names +
                            "; Fonttext und Bild brauchen je ihr eigenes"
                      : "-o und --preview nennen dieselbe Datei " + names +
                            "; Fonttext und Bild brauchen je ihre eigene";
    }
    const std::pair<const char*, const std::string&> outputs[] = {{"-o", options.output},
                                                                  {"--preview", options.preview}};
    const std::pair<const char*, const std::string&> inputs[] = {
        {"--font-file", options.font.file},
        {"--font-text", options.fontText},
        {"--chars-from", options.charsFrom}};
    for (const auto& [output, written] : outputs) {
        for (const auto& [input, read] : inputs) {
            if (!written.empty() && !read.empty() && SameFile(AsFileName(written), read)) {
                return std::string(output) + " und " + input + " nennen dieselbe Datei " +
                       QuotedNames(written, read) + "; die Eingabe würde durch die Ausgabe ersetzt";
            }
        }
    }
    return std::nullopt;
}

// Every option once, with the drawing mark that decides whether a font text takes it.
// The registration below looks each name up here, so an option cannot be added without
// being placed.
constexpr CliOptionName kOptionNames[] = {
    {"--font", false},          {"--font-file", false},
    {"--font-text", false},     {"--face", true},
    {"--size", true},           {"--pixels", true},
    {"--hinting", true},        {"--cell", true},
    {"--bold", true},           {"--italic", true},
    {"--underline", true},      {"--strikeout", true},
    {"--last", true},           {"--blank", true},
    {"--name", false},          {"--hex", false},
    {"--decimal", false},       {"--spacing", false},
    {"--strict", false},        {"--comment", true},
    {"--codepage", false},      {"--top", true},
    {"--bottom", true},         {"--left", true},
    {"--right", true},          {"--trim", true},
    {"--info", true},           {"--output", false},
    {"--preview", false},       {"--preview-text", false},
    {"--preview-scale", false}, {"--map", true},
    {"--chars-from", true},     {"--pack", true},
    {"--max-bytes", true},
};

// The options that the arguments name. Setting up an option costs CLI11 more than reading
// it (each new one is compared with every one before it), and a build's run names three
// or four of the thirty: only these are set up, so that a small conversion does not
// spend a tenth of its time on options it never uses. An option that no argument names
// could only count 0; CLI11 tells an option from a value by its form alone, so the
// arguments are read as they would be with every option there. --help lists them all.
class NamedOptions {
  public:
    NamedOptions(int argc, const char* const* argv) {
        for (int at = 1; at < argc; ++at) {
            const std::string_view arg = argv[at];
            if (arg.size() >= 3 && arg.substr(0, 2) == "--") {
                // "--name=value" names "--name".
                names_.push_back(arg.substr(0, arg.find('=')));
            } else if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') {
                // A short option is its first letter: "-oFILE" is -o with a value; -h
                // shows the help, which names every option.
                if (arg[1] == 'o') {
                    names_.push_back("--output");
                } else if (arg[1] == 'h') {
                    all_ = true;
                }
            }
        }
        if (std::find(names_.begin(), names_.end(), "--help") != names_.end()) {
            all_ = true;
        }
    }

    bool named(std::string_view name) const {
        return all_ || std::find(names_.begin(), names_.end(), name) != names_.end();
    }

  private:
    std::vector<std::string_view> names_;
    bool all_ = false;
};

// The values as typed, before they are checked against each other and turned into the
// engine's settings.
struct TypedValues {
    std::string blankList;
    std::vector<std::string> maps;
    std::string label = RunSettings{}.labelName;
    std::string codePageName = "1252";
    std::string hintingName = "font";
    std::string cellName = "font";
    std::string previewText;
    int spacing = 0;
    bool hex = false;
    bool decimal = false;
    bool trim = false;
    std::vector<CLI::Option*> drawingOptions;
};

// Registers the options of the command line that the arguments name; `typed` and `options`
// receive the values.
void AddOptions(CLI::App& app, CliOptions& options, TypedValues& typed, const NamedOptions& named) {
    // The help's own words in German, like everything else it says; the group is set
    // before any option is added, the help and version flags included.
    app.get_formatter()->label("Usage", "Aufruf");
    app.get_formatter()->label("OPTIONS", "OPTIONEN");
    app.option_defaults()->group("Optionen");
    app.set_version_flag(
        "--version", std::string("zeichenwerk-cli ") + ZW_VERSION + " (" + ZW_RELEASE_DATE + ")",
        "Version und Datum zeigen");
    app.set_help_flag("-h,--help", "Diese Hilfe zeigen");
    app.footer("Ohne --top/--bottom/--left/--right bleiben die Leerränder, wie \"Start\" sie "
               "findet.\n--info gibt sieben Zeilen \"Name: Zahl\" aus: Höhe, Breite (der "
               "Zeichenzelle), Oben, Unten, Links, Rechts, Bytes (Flash des Fonts).\n--font-text "
               "liest einen Fonttext statt "
               "eine Schrift "
               "zu zeichnen; --preview schreibt ein Bild des Fonts, wie ein Display ihn "
               "zeigt.\nExit-Code: 0 geschrieben, 1 Fehler (Schrift, Zelle, Fonttext, Datei), 2 "
               "falscher Aufruf.");
    // Unknown arguments are reported by us, in one line.
    app.allow_extras();

    // Every option is added through here with its name from the table, so that an option
    // cannot be added without being placed; one the arguments do not name is left out.
    const auto placed = [&typed, &named](std::string_view name, const auto& add) {
        const auto entry =
            std::find_if(std::begin(kOptionNames), std::end(kOptionNames),
                         [name](const CliOptionName& known) { return known.name == name; });
        if (entry == std::end(kOptionNames)) {
            throw std::logic_error("option " + std::string(name) +
                                   " is missing from the table of options");
        }
        if (!named.named(name)) {
            return;
        }
        CLI::Option* option = add();
        if (!option->check_lname(std::string(name.substr(2)))) {
            throw std::logic_error("option " + option->get_name() + " is placed as " +
                                   std::string(name));
        }
        if (entry->drawing) {
            typed.drawingOptions.push_back(option);
        }
    };
    FontSpec& font = options.font;
    RunSettings& settings = options.settings;
    placed("--font", [&] {
        return app.add_option("--font", font.family, "Installierte Schriftfamilie")
            ->type_name("FAMILIE")
            ->check(TextValue("der Name der Schriftfamilie"));
    });
    placed("--font-file", [&] {
        return app
            .add_option("--font-file", font.file, "TrueType-/OpenType-Datei statt einer Familie")
            ->type_name("PFAD")
            ->check(TextValue("der Pfad der Schriftdatei"));
    });
    placed("--font-text", [&] {
        return app
            .add_option("--font-text", options.fontText,
                        "Einen vorhandenen Fonttext (.font) lesen statt eine Schrift zu zeichnen")
            ->type_name("DATEI")
            ->check(TextValue("der Pfad des Fonttexts"));
    });
    placed("--face", [&] {
        return app
            .add_option("--face", font.faceIndex,
                        "Nummer der Schrift in einer Sammeldatei (.ttc, .otc), ab 0")
            ->type_name("N")
            ->transform(WholeNumberIn(kFaceIndices))
            ->capture_default_str();
    });
    placed("--size", [&] {
        return app
            .add_option("--size", font.pointSize,
                        "Größe in Punkt, 1.." + std::to_string(kMaxPointSize))
            ->type_name("PT")
            ->transform(WholeNumberIn(kPointSizes))
            ->capture_default_str();
    });
    placed("--pixels", [&] {
        return app
            .add_option("--pixels", font.pixelSize,
                        "Größe in Pixel (Höhe des Gevierts), 1.." + std::to_string(kMaxPixelSize))
            ->type_name("N")
            ->transform(WholeNumberIn(kPixelSizes));
    });
    placed("--hinting", [&] {
        return app
            .add_option("--hinting", typed.hintingName,
                        "Hinting: font (das der Schrift), auto (FreeTypes Auto-Hinter), none "
                        "(aus)")
            ->type_name("ART")
            ->check(ChoiceName(font.hinting, kHintingNames))
            ->capture_default_str();
    });
    placed("--cell", [&] {
        return app
            .add_option("--cell", typed.cellName,
                        "Zeichenzelle: font (nach den Regeln der Schrift), ink (fasst alle "
                        "Tinte des Bereichs)")
            ->type_name("ART")
            ->check(ChoiceName(font.cell, kCellNames))
            ->capture_default_str();
    });
    placed("--bold", [&] { return app.add_flag("--bold", font.bold, "Fett"); });
    placed("--italic", [&] { return app.add_flag("--italic", font.italic, "Kursiv"); });
    placed("--underline",
           [&] { return app.add_flag("--underline", font.underline, "Unterstrichen"); });
    placed("--strikeout",
           [&] { return app.add_flag("--strikeout", font.strikeOut, "Durchgestrichen"); });
    placed("--last", [&] {
        return app
            .add_option("--last", settings.to, "Letzter Code des Bereichs (\"Bis:\"), 32..255")
            ->type_name("CODE")
            ->transform(WholeNumberIn(kLastCodes))
            ->capture_default_str();
    });
    placed("--blank", [&] {
        return app
            .add_option("--blank", typed.blankList,
                        "Codes, die als Leerzeichen gezeichnet werden, z. B. 127,129-160")
            ->type_name("LISTE")
            ->check(TextValue("die Liste der Codes"));
    });
    placed("--map", [&] {
        return app
            .add_option("--map", typed.maps,
                        "Zeichen auf Codes legen: CODE=ZEICHEN (UTF-8 oder U+XXXX), mehrfach "
                        "und mit Kommas, z. B. 127=°,128-137=U+2460; CODE=ZEICHEN@DATEI nimmt "
                        "es aus einer zweiten Schriftdatei")
            ->type_name("LISTE")
            ->expected(1)
            ->take_all()
            ->check(TextValue("die Liste der Zuordnungen"));
    });
    placed("--chars-from", [&] {
        return app
            .add_option("--chars-from", options.charsFrom,
                        "Nur die Zeichen dieses Programms (.bas: seiner Strings) oder Texts; "
                        "der letzte Code ist der höchste gebrauchte, die übrigen bleiben leer")
            ->type_name("DATEI")
            ->check(TextValue("der Pfad des Programms"));
    });
    placed("--pack", [&] {
        return app.add_flag("--pack", options.pack,
                            "Mit --chars-from: Zeichen über 127 auf freie Codes bis 127 legen");
    });
    placed("--max-bytes", [&] {
        return app
            .add_option("--max-bytes", options.settings.maxBytes,
                        "Höchstens so viele Bytes Flash (4 + (Letzter - 31) x B x W); ein "
                        "größerer Font ist ein Fehler")
            ->type_name("N")
            ->transform(WholeNumberIn(kMaxFlashBytes));
    });
    placed("--name", [&] {
        return app
            .add_option("--name", typed.label,
                        "Name des Fonts (\"Fontname:\"): Buchstabe, dann Buchstaben, Ziffern, _")
            ->type_name("NAME")
            // LabelProblem names an empty label with the rule for labels.
            ->check(TextValue(nullptr))
            ->capture_default_str();
    });
    placed("--hex",
           [&] { return app.add_flag("--hex", typed.hex, "Werte als \"HEX\" statt \"Dezimal\""); });
    placed("--decimal", [&] {
        return app.add_flag(
            "--decimal", typed.decimal,
            "Werte als \"Dezimal\" (ein gelesener Fonttext behält sonst seine Schreibweise)");
    });
    placed("--spacing", [&] {
        return app
            .add_option("--spacing", typed.spacing,
                        "Abstand (TT): 4. Byte der Kopfzeile, 0..255; 0 feste Breite, sonst so "
                        "viele Leerspalten zwischen den Zeichen")
            ->type_name("N")
            ->transform(WholeNumberIn(kSpacings));
    });
    placed("--strict", [&] {
        return app.add_flag(
            "--strict", options.strict,
            "Jede Warnung ist ein Fehler (Exit-Code 1), es wird nichts geschrieben");
    });
    placed("--comment", [&] {
        return app.add_flag(
            "--comment", settings.commandComment,
            "Die Optionen als Kommentarzeile vor dem Namen in den Fonttext schreiben");
    });
    placed("--codepage", [&] {
        return app
            .add_option("--codepage", typed.codePageName,
                        "Codepage der Codes, Kommentare und Datei: " + CodePageNames())
            ->type_name("NAME")
            ->check(TextValue("der Name der Codepage"))
            ->capture_default_str();
    });
    for (const auto& [name, edge, what] :
         {std::tuple{"--top", &options.edges.top, "Gewünschte Leerzeilen oben, 0..255"},
          std::tuple{"--bottom", &options.edges.bottom, "Gewünschte Leerzeilen unten, 0..255"},
          std::tuple{"--left", &options.edges.left, "Gewünschte Leerspalten links, 0..255"},
          std::tuple{"--right", &options.edges.right, "Gewünschte Leerspalten rechts, 0..255"}}) {
        placed(name, [&] {
            return app.add_option(name, *edge, what)
                ->type_name("N")
                ->transform(WholeNumberIn(kEdgeTargets));
        });
    }
    placed("--trim", [&] {
        return app.add_flag("--trim", typed.trim,
                            "Alle vier Ränder auf 0 (einzeln angegebene Ränder gehen vor)");
    });
    placed("--info", [&] {
        return app.add_flag("--info", options.info,
                            "Zellgröße und gefundene Leerränder ausgeben, nichts umwandeln");
    });
    placed("--output", [&] {
        return app
            .add_option("-o,--output", options.output,
                        "Ausgabedatei, - oder /dev/stdout für die Standardausgabe")
            ->type_name("DATEI")
            ->check(TextValue("der Pfad der Ausgabedatei"));
    });
    placed("--preview", [&] {
        return app
            .add_option("--preview", options.preview,
                        "Vorschaubild (PNG, 8 Bit grau) des Fonts schreiben, - für die "
                        "Standardausgabe")
            ->type_name("DATEI")
            ->check(TextValue("der Pfad des Vorschaubilds"));
    });
    placed("--preview-text", [&] {
        return app
            .add_option("--preview-text", typed.previewText,
                        "Text der Vorschau (UTF-8, \\n für eine neue Zeile); ohne: Beispielzeilen")
            ->type_name("TEXT")
            ->check(TextValue("der Text"));
    });
    placed("--preview-scale", [&] {
        return app
            .add_option("--preview-scale", options.previewScale,
                        "Jedes Pixel der Vorschau als N x N Bildpunkte, 1..16")
            ->type_name("N")
            ->transform(WholeNumberIn({kMinPreviewScale, kMaxPreviewScale}))
            ->capture_default_str();
    });
}

// How often an option is given; one that was not set up was not named.
std::size_t Given(const CLI::App& app, const std::string& name) {
    const CLI::Option* option = app.get_option_no_throw(name);
    return option == nullptr ? 0 : option->count();
}

// The options that cannot go together, or lack another; the first problem found.
std::optional<std::string> CheckCombinations(const CLI::App& app, const CliOptions& options,
                                             const TypedValues& typed) {
    if (!app.remaining().empty()) {
        return "unbekanntes Argument: " + ShownInput(app.remaining().front());
    }
    std::vector<std::string> sources;
    for (const char* option : {"--font", "--font-file", "--font-text"}) {
        if (Given(app, option) > 0) {
            sources.emplace_back(option);
        }
    }
    if (sources.empty()) {
        return "--font, --font-file oder --font-text muss angegeben werden";
    }
    if (sources.size() > 1) {
        return sources[0] + " und " + sources[1] + " schließen einander aus";
    }
    if (!options.fontText.empty()) {
        // A font text is drawn already: what would draw it, or name how, has nothing to act on.
        for (const CLI::Option* option : typed.drawingOptions) {
            if (option->count() > 0) {
                return option->get_name() +
                       " passt nicht zu --font-text: der Fonttext ist schon gezeichnet";
            }
        }
    }
    // fontconfig chooses the face of a family; a number would be ignored.
    if (Given(app, "--face") > 0 && options.font.file.empty()) {
        return "--face gilt nur mit --font-file";
    }
    if (Given(app, "--pack") > 0 && options.charsFrom.empty()) {
        return "--pack gilt nur mit --chars-from";
    }
    if (!options.charsFrom.empty() && Given(app, "--last") > 0) {
        return "--last und --chars-from schließen einander aus: der letzte Code ist der höchste, "
               "den das Programm braucht";
    }
    if (typed.hex && typed.decimal) {
        return "--hex und --decimal schließen einander aus";
    }
    // Names handed to fontconfig and texts put into the font text are characters; a
    // path is bytes of the file system and is taken as it is.
    for (const auto& [option, value] :
         {std::pair{"--font", &options.font.family}, std::pair{"--name", &typed.label},
          std::pair{"--preview-text", &typed.previewText}}) {
        if (!IsValidUtf8(*value)) {
            return std::string(option) + ": \"" + ShownInput(*value) + "\" ist " + kNotUtf8;
        }
    }
    if (options.settings.commandComment) {
        for (const auto& [option, value] : {std::pair{"--font", &options.font.family},
                                            std::pair{"--font-file", &options.font.file}}) {
            if (HoldsControlByte(*value)) {
                return "--comment: " + std::string(option) + " \"" + ShownInput(*value) +
                       "\" enthält ein Steuerzeichen (etwa einen Zeilenumbruch) und passt so in "
                       "keine Kommentarzeile";
            }
        }
    }
    if (Given(app, "--pixels") > 0 && Given(app, "--size") > 0) {
        return "--pixels und --size schließen einander aus";
    }
    for (const auto& [option, shortName] :
         {std::pair{"--output", "-o"}, std::pair{"--preview", "--preview"}}) {
        if (options.info && Given(app, option) > 0) {
            return std::string("--info gibt nur Zellgröße und Leerränder aus und schreibt keine "
                               "Datei; ") +
                   shortName + " passt nicht dazu";
        }
    }
    for (const char* option : {"--preview-text", "--preview-scale"}) {
        if (Given(app, option) > 0 && options.preview.empty()) {
            return std::string(option) + " gilt nur mit --preview";
        }
    }
    if (!options.info && options.output.empty() && options.preview.empty()) {
        return "-o DATEI fehlt (oder --preview DATEI oder --info)";
    }
    return SameFileProblem(options);
}

// The typed values turned into the engine's: the code page and the label in it, the
// blank codes, the preview text's line breaks, --trim; the first problem found.
std::optional<std::string> FinishValues(const CLI::App& app, CliOptions& options,
                                        const TypedValues& typed) {
    RunSettings& settings = options.settings;
    options.formatGiven = typed.hex || typed.decimal;
    settings.format = typed.hex ? ValueFormat::Hex : ValueFormat::Dezimal;
    options.spacingGiven = Given(app, "--spacing") > 0;
    settings.spacing = typed.spacing;
    // /dev/stdout leads to whatever standard output is (a file opened for appending,
    // a terminal, a pipe); it is written into as "-" is, never replaced.
    for (std::string* target : {&options.output, &options.preview}) {
        if (*target == "/dev/stdout") {
            *target = "-";
        }
    }
    if (Given(app, "--preview-text") > 0) {
        // A shell passes no line break easily; the two characters \n stand for one.
        std::string text;
        const std::string& typedText = typed.previewText;
        for (std::size_t at = 0; at < typedText.size(); ++at) {
            if (typedText[at] == '\\' && at + 1 < typedText.size() && typedText[at + 1] == 'n') {
                text += '\n';
                ++at;
            } else {
                text += typedText[at];
            }
        }
        options.previewText = std::move(text);
    }
    if (!typed.blankList.empty()) {
        CodeListResult codes = ParseCodeList(typed.blankList);
        if (!codes.error.empty()) {
            return "--blank: " + codes.error;
        }
        settings.blankCodes = std::move(codes.codes);
        std::vector<int> beyond;
        std::copy_if(settings.blankCodes.begin(), settings.blankCodes.end(),
                     std::back_inserter(beyond), [&](int code) { return code > settings.to; });
        if (!beyond.empty()) {
            options.warnings.push_back("--blank: " + CodeRanges(beyond) + " liegt über --last " +
                                       std::to_string(settings.to) + " und bleibt ohne Wirkung");
        }
    }
    for (const std::string& list : typed.maps) {
        // With --chars-from the font reaches as far as the maps and the program need.
        CodeMapsResult parsed = ParseCodeMaps(list, options.charsFrom.empty() ? settings.to : 255);
        if (!parsed.error.empty()) {
            return "--map: " + parsed.error;
        }
        settings.maps.insert(settings.maps.end(), parsed.maps.begin(), parsed.maps.end());
    }
    std::stable_sort(settings.maps.begin(), settings.maps.end(),
                     [](const CodeMap& a, const CodeMap& b) { return a.code < b.code; });
    for (std::size_t i = 0; i < settings.maps.size(); ++i) {
        const int code = settings.maps[i].code;
        if (i > 0 && settings.maps[i - 1].code == code) {
            return "--map: Code " + std::to_string(code) + " ist zweimal zugeordnet";
        }
        if (std::binary_search(settings.blankCodes.begin(), settings.blankCodes.end(), code)) {
            return "--map und --blank nennen beide Code " + std::to_string(code);
        }
    }
    const std::optional<CodePageId> codePageId = CodePage::byName(typed.codePageName);
    if (!codePageId) {
        return "--codepage: \"" + ShownInput(typed.codePageName) + "\" ist keine der Codepages " +
               CodePageNames();
    }
    options.font.charset = *codePageId;
    const CodePage& codePage = CodePage::of(*codePageId);
    // Arguments arrive in the locale's encoding, UTF-8 here; the font text is in the
    // code page.
    LabelBytes label = LabelFromUtf8(typed.label, codePage);
    if (!label.outside.empty()) {
        return "--name: \"" + ShownInput(typed.label) + "\" ist in " +
               std::string(codePage.title()) + " nicht darstellbar";
    }
    if (!label.problem.empty()) {
        return "--name: " + label.problem;
    }
    settings.labelName = std::move(label.bytes);
    options.labelGiven = Given(app, "--name") > 0;
    // A drawn font holds the codes 32..--last, so its preview text is checked here,
    // before anything is drawn; a font text read is checked once its range is known.
    if (options.previewText && options.fontText.empty() && options.charsFrom.empty()) {
        const SampleText sample =
            EncodeSampleText(*options.previewText, settings.to, codePage, settings.maps);
        if (!sample.problem.empty()) {
            return "--preview-text: " + sample.problem;
        }
    }
    if (typed.trim) {
        for (std::optional<int>* edge : {&options.edges.top, &options.edges.bottom,
                                         &options.edges.left, &options.edges.right}) {
            if (!*edge) {
                *edge = 0;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::span<const CliOptionName> CliOptionNames() {
    return kOptionNames;
}

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
    CliOptions options;
    options.font.family.clear(); // no family unless --font names one
    TypedValues typed;
    CLI::App app("Wandelt eine Schrift in einen BASCOM-AVR-Fonttext (.font) um.",
                 "zeichenwerk-cli");
    AddOptions(app, options, typed, NamedOptions(argc, argv));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return {std::nullopt, app.exit(e, out, err)};
    } catch (const CLI::CallForVersion& e) {
        return {std::nullopt, app.exit(e, out, err)};
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 words a missing or repeated value in English ("--size: 1 required PT
        // missing"); its text starts with the option's name.
        const std::string what = e.what();
        const std::string option = what.substr(0, what.find(':'));
        return {std::nullopt, UsageError(err, option + ": genau ein Wert erwartet")};
    } catch (const CLI::ConversionError& e) {
        return {std::nullopt, UsageError(err, SwitchValueProblem(e.what()))};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, UsageError(err, e.what())};
    }
    if (std::optional<std::string> problem = CheckCombinations(app, options, typed)) {
        return {std::nullopt, UsageError(err, *problem)};
    }
    if (std::optional<std::string> problem = FinishValues(app, options, typed)) {
        return {std::nullopt, UsageError(err, *problem)};
    }
    return {std::move(options), kExitWritten};
}

} // namespace zw
