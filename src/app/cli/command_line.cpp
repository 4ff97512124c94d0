#include "app/cli/command_line.h"

#include "app/cli/code_list.h"
#include "font/conversion_job.h"
#include "font/font_file.h"
#include "font/preview_png.h"
#include "font/sample_text.h"
#include "model/char_tables.h"
#include "model/code_page.h"
#include "model/utf8.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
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
CLI::Validator WholeNumber(int min, int max) {
    const std::string limits = std::to_string(min) + " bis " + std::to_string(max);
    return CLI::Validator(
        [min, max, limits](std::string& text) -> std::string {
            if (std::string problem = ValueProblem(text, "die Zahl"); !problem.empty()) {
                return problem;
            }
            int value = 0;
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (ec == std::errc() && ptr == end && value < 0 && min >= 0) {
                return "\"" + ShownInput(text) + "\" ist negativ; erlaubt ist eine ganze Zahl von " +
                       limits;
            }
            if (ec != std::errc() || ptr != end || value < min || value > max) {
                return "\"" + ShownInput(text) + "\" ist keine ganze Zahl von " + limits;
            }
            text = std::to_string(value);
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
    std::vector<std::pair<std::string, Choice>> known(std::begin(names), std::end(names));
    return CLI::Validator(
        [&choice, known](std::string& text) -> std::string {
            if (std::string problem = ValueProblem(text, "der Wert"); !problem.empty()) {
                return problem;
            }
            std::string listed;
            for (const auto& [name, value] : known) {
                if (text == name) {
                    choice = value;
                    return {};
                }
                listed += (listed.empty() ? "" : ", ") + name;
            }
            return "\"" + ShownInput(text) + "\" ist keine der Möglichkeiten " + listed;
        },
        std::string());
}

constexpr std::pair<const char*, FontSpec::Hinting> kHintingNames[] = {
    {"font", FontSpec::Hinting::Font},
    {"auto", FontSpec::Hinting::Auto},
    {"none", FontSpec::Hinting::None}};

constexpr std::pair<const char*, FontSpec::Cell> kCellNames[] = {{"font", FontSpec::Cell::Font},
                                                                 {"ink", FontSpec::Cell::Ink}};

// CLI11's own texts end in a line break; what an argument holds is escaped.
int UsageError(std::ostream& err, std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    err << "zeichenwerk-cli: " << OneLineMessage(message) << '\n';
    return kExitUsage;
}

// A control character makes a word that no comment line can hold: a line break would
// end the line, and the rest would be no BASIC at all.
bool HoldsControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte < 0x20 || byte == 0x7F;
    });
}

// A name as compared with the others: "-" is standard output, wherever that leads.
std::string AsFileName(const std::string& name) { return name == "-" ? "/dev/stdout" : name; }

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
        {"--font-file", options.fontFile}, {"--font-text", options.fontText}};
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

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
    CliOptions options;
    std::string blankList;
    std::string label = "MyFont8x16";
    std::string codePageName = "1252";
    bool trim = false;

    CLI::App app("Wandelt eine Schrift in einen BASCOM-AVR-Fonttext (.font) um.",
                 "zeichenwerk-cli");
    app.set_version_flag(
        "--version", std::string("zeichenwerk-cli ") + ZW_VERSION + " (" + ZW_RELEASE_DATE + ")",
        "Version und Datum zeigen");
    app.set_help_flag("-h,--help", "Diese Hilfe zeigen");
    app.footer("Ohne --top/--bottom/--left/--right bleiben die Leerränder, wie \"Start\" sie "
               "findet.\n--info gibt sechs Zeilen \"Name: Zahl\" aus: Höhe, Breite (der "
               "Zeichenzelle), Oben, Unten, Links, Rechts.\n--font-text liest einen Fonttext statt "
               "eine Schrift "
               "zu zeichnen; --preview schreibt ein Bild des Fonts, wie ein Display ihn "
               "zeigt.\nExit-Code: 0 geschrieben, 1 Fehler (Schrift, Zelle, Fonttext, Datei), 2 "
               "falscher Aufruf.");
    // Unknown arguments are reported by us, in one line.
    app.allow_extras();

    // The options that say how a font is drawn or laid out: a font text read back is
    // drawn already, so they are refused with --font-text.
    std::vector<CLI::Option*> drawingOptions;
    const auto drawing = [&drawingOptions](CLI::Option* option) {
        drawingOptions.push_back(option);
        return option;
    };
    app.add_option("--font", options.family, "Installierte Schriftfamilie")
        ->type_name("FAMILIE")
        ->check(TextValue("der Name der Schriftfamilie"));
    app.add_option("--font-file", options.fontFile, "TrueType-/OpenType-Datei statt einer Familie")
        ->type_name("PFAD")
        ->check(TextValue("der Pfad der Schriftdatei"));
    app.add_option("--font-text", options.fontText,
                   "Einen vorhandenen Fonttext (.font) lesen statt eine Schrift zu zeichnen")
        ->type_name("DATEI")
        ->check(TextValue("der Pfad des Fonttexts"));
    drawing(app.add_option("--face", options.faceIndex,
                           "Nummer der Schrift in einer Sammeldatei (.ttc, .otc), ab 0")
                ->type_name("N")
                ->transform(WholeNumber(0, 65535))
                ->capture_default_str());
    drawing(app.add_option("--size", options.pointSize, "Größe in Punkt, 1..500")
                ->type_name("PT")
                ->transform(WholeNumber(1, 500))
                ->capture_default_str());
    drawing(
        app.add_option("--pixels", options.pixelSize, "Größe in Pixel (Höhe des Gevierts), 1..600")
            ->type_name("N")
            ->transform(WholeNumber(1, 600)));
    std::string hintingName = "font";
    drawing(
        app.add_option("--hinting", hintingName,
                       "Hinting: font (das der Schrift), auto (FreeTypes Auto-Hinter), none (aus)")
            ->type_name("ART")
            ->check(ChoiceName(options.hinting, kHintingNames))
            ->capture_default_str());
    std::string cellName = "font";
    drawing(
        app.add_option("--cell", cellName,
                       "Zeichenzelle: font (nach den Regeln der Schrift), ink (fasst alle Tinte "
                       "des Bereichs)")
            ->type_name("ART")
            ->check(ChoiceName(options.cell, kCellNames))
            ->capture_default_str());
    drawing(app.add_flag("--bold", options.bold, "Fett"));
    drawing(app.add_flag("--italic", options.italic, "Kursiv"));
    drawing(app.add_flag("--underline", options.underline, "Unterstrichen"));
    drawing(app.add_flag("--strikeout", options.strikeOut, "Durchgestrichen"));
    drawing(app.add_option("--last", options.last, "Letzter Code des Bereichs (\"Bis:\"), 32..255")
                ->type_name("CODE")
                ->transform(WholeNumber(32, 255))
                ->capture_default_str());
    drawing(app.add_option("--blank", blankList,
                           "Codes, die als Leerzeichen gezeichnet werden, z. B. 127,129-160")
                ->type_name("LISTE")
                ->check(TextValue("die Liste der Codes")));
    app.add_option("--name", label,
                   "Name des Fonts (\"Fontname:\"): Buchstabe, dann Buchstaben, Ziffern, _")
        ->type_name("NAME")
        // LabelProblem names an empty label with the rule for labels.
        ->check(TextValue(nullptr))
        ->capture_default_str();
    bool hex = false;
    bool decimal = false;
    app.add_flag("--hex", hex, "Werte als \"HEX\" statt \"Dezimal\"");
    app.add_flag("--decimal", decimal,
                 "Werte als \"Dezimal\" (ein gelesener Fonttext behält sonst seine Schreibweise)");
    app.add_option("--spacing", options.spacing,
                   "Abstand (TT): 4. Byte der Kopfzeile, 0..255; 0 feste Breite, sonst so viele "
                   "Leerspalten zwischen den Zeichen")
        ->type_name("N")
        ->transform(WholeNumber(0, 255));
    app.add_flag("--strict", options.strict,
                 "Jede Warnung ist ein Fehler (Exit-Code 1), es wird nichts geschrieben");
    drawing(
        app.add_flag("--comment", options.comment,
                     "Die Optionen als Kommentarzeile vor dem Namen in den Fonttext schreiben"));
    app.add_option("--codepage", codePageName,
                   "Codepage der Codes, Kommentare und Datei: " + CodePageNames())
        ->type_name("NAME")
        ->check(TextValue("der Name der Codepage"))
        ->capture_default_str();
    drawing(app.add_option("--top", options.edges.top, "Gewünschte Leerzeilen oben, 0..255")
                ->type_name("N")
                ->transform(WholeNumber(0, 255)));
    drawing(app.add_option("--bottom", options.edges.bottom, "Gewünschte Leerzeilen unten, 0..255")
                ->type_name("N")
                ->transform(WholeNumber(0, 255)));
    drawing(app.add_option("--left", options.edges.left, "Gewünschte Leerspalten links, 0..255")
                ->type_name("N")
                ->transform(WholeNumber(0, 255)));
    drawing(app.add_option("--right", options.edges.right, "Gewünschte Leerspalten rechts, 0..255")
                ->type_name("N")
                ->transform(WholeNumber(0, 255)));
    drawing(app.add_flag("--trim", trim,
                         "Alle vier Ränder auf 0 (einzeln angegebene Ränder gehen vor)"));
    drawing(app.add_flag("--info", options.info,
                         "Zellgröße und gefundene Leerränder ausgeben, nichts umwandeln"));
    app.add_option("-o,--output", options.output,
                   "Ausgabedatei, - oder /dev/stdout für die Standardausgabe")
        ->type_name("DATEI")
        ->check(TextValue("der Pfad der Ausgabedatei"));
    app.add_option("--preview", options.preview,
                   "Vorschaubild (PNG, 8 Bit grau) des Fonts schreiben, - für die Standardausgabe")
        ->type_name("DATEI")
        ->check(TextValue("der Pfad des Vorschaubilds"));
    std::string previewText;
    app.add_option("--preview-text", previewText,
                   "Text der Vorschau (UTF-8, \\n für eine neue Zeile); ohne: Beispielzeilen")
        ->type_name("TEXT")
        ->check(TextValue("der Text"));
    app.add_option("--preview-scale", options.previewScale,
                   "Jedes Pixel der Vorschau als N x N Bildpunkte, 1..16")
        ->type_name("N")
        ->transform(WholeNumber(kMinPreviewScale, kMaxPreviewScale))
        ->capture_default_str();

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
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, UsageError(err, e.what())};
    }

    if (!app.remaining().empty()) {
        return {std::nullopt,
                UsageError(err, "unbekanntes Argument: " + ShownInput(app.remaining().front()))};
    }
    std::vector<std::string> sources;
    for (const char* option : {"--font", "--font-file", "--font-text"}) {
        if (app.count(option) > 0) {
            sources.emplace_back(option);
        }
    }
    if (sources.empty()) {
        return {std::nullopt,
                UsageError(err, "--font, --font-file oder --font-text muss angegeben werden")};
    }
    if (sources.size() > 1) {
        return {std::nullopt,
                UsageError(err, sources[0] + " und " + sources[1] + " schließen einander aus")};
    }
    if (!options.fontText.empty()) {
        // A font text is drawn already: what would draw it, or name how, has nothing to act on.
        for (const CLI::Option* option : drawingOptions) {
            if (option->count() > 0) {
                return {std::nullopt,
                        UsageError(err, option->get_name() +
                                            " passt nicht zu --font-text: der Fonttext ist "
                                            "schon gezeichnet")};
            }
        }
    }
    // fontconfig chooses the face of a family; a number would be ignored.
    if (app.count("--face") > 0 && options.fontFile.empty()) {
        return {std::nullopt, UsageError(err, "--face gilt nur mit --font-file")};
    }
    if (hex && decimal) {
        return {std::nullopt, UsageError(err, "--hex und --decimal schließen einander aus")};
    }
    if (hex || decimal) {
        options.format = hex ? ValueFormat::Hex : ValueFormat::Dezimal;
    }
    // Names handed to fontconfig and texts put into the font text are characters; a
    // path is bytes of the file system and is taken as it is.
    for (const auto& [option, value] : {std::pair{"--font", &options.family},
                                        std::pair{"--name", &label},
                                        std::pair{"--preview-text", &previewText}}) {
        if (!IsValidUtf8(*value)) {
            return {std::nullopt,
                    UsageError(err, std::string(option) + ": \"" + ShownInput(*value) + "\" ist " +
                                        kNotUtf8)};
        }
    }
    if (options.comment) {
        for (const auto& [option, value] : {std::pair{"--font", &options.family},
                                            std::pair{"--font-file", &options.fontFile}}) {
            if (HoldsControlCharacter(*value)) {
                return {std::nullopt,
                        UsageError(err, "--comment: " + std::string(option) + " \"" +
                                            ShownInput(*value) +
                                            "\" enthält ein Steuerzeichen (etwa einen "
                                            "Zeilenumbruch) und passt so in keine Kommentarzeile")};
            }
        }
    }
    if (app.count("--pixels") > 0 && app.count("--size") > 0) {
        return {std::nullopt, UsageError(err, "--pixels und --size schließen einander aus")};
    }
    if (options.info && app.count("--output") > 0) {
        return {std::nullopt, UsageError(err, "--info gibt nur Zellgröße und Leerränder aus und "
                                              "schreibt keine Datei; -o passt nicht dazu")};
    }
    if (options.info && app.count("--preview") > 0) {
        return {std::nullopt, UsageError(err, "--info gibt nur Zellgröße und Leerränder aus und "
                                              "schreibt keine Datei; --preview passt nicht dazu")};
    }
    for (const char* option : {"--preview-text", "--preview-scale"}) {
        if (app.count(option) > 0 && options.preview.empty()) {
            return {std::nullopt, UsageError(err, std::string(option) + " gilt nur mit --preview")};
        }
    }
    if (!options.info && options.output.empty() && options.preview.empty()) {
        return {std::nullopt, UsageError(err, "-o DATEI fehlt (oder --preview DATEI oder --info)")};
    }
    if (const std::optional<std::string> problem = SameFileProblem(options)) {
        return {std::nullopt, UsageError(err, *problem)};
    }
    // /dev/stdout leads to whatever standard output is (a file opened for appending,
    // a terminal, a pipe); it is written into as "-" is, never replaced.
    for (std::string* target : {&options.output, &options.preview}) {
        if (*target == "/dev/stdout") {
            *target = "-";
        }
    }
    if (app.count("--preview-text") > 0) {
        // A shell passes no line break easily; the two characters \n stand for one.
        std::string text;
        for (std::size_t at = 0; at < previewText.size(); ++at) {
            if (previewText[at] == '\\' && at + 1 < previewText.size() &&
                previewText[at + 1] == 'n') {
                text += '\n';
                ++at;
            } else {
                text += previewText[at];
            }
        }
        options.previewText = std::move(text);
    }
    if (!blankList.empty()) {
        CodeListResult codes = ParseCodeList(blankList);
        if (!codes.error.empty()) {
            return {std::nullopt, UsageError(err, "--blank: " + codes.error)};
        }
        options.blankCodes = std::move(codes.codes);
        std::vector<int> beyond;
        std::copy_if(options.blankCodes.begin(), options.blankCodes.end(),
                     std::back_inserter(beyond), [&](int code) { return code > options.last; });
        if (!beyond.empty()) {
            options.warnings.push_back("--blank: " + CodeRanges(beyond) + " liegt über --last " +
                                       std::to_string(options.last) + " und bleibt ohne Wirkung");
        }
    }
    const std::optional<CodePageId> codePageId = CodePage::byName(codePageName);
    if (!codePageId) {
        return {std::nullopt, UsageError(err, "--codepage: \"" + ShownInput(codePageName) +
                                                  "\" ist keine der Codepages " + CodePageNames())};
    }
    options.codePage = *codePageId;
    const CodePage& codePage = CodePage::of(options.codePage);
    // Arguments arrive in the locale's encoding, UTF-8 here; the font text is in the
    // code page.
    const std::optional<std::string> name = codePage.fromUtf8(label);
    if (!name) {
        return {std::nullopt,
                UsageError(err, "--name: \"" + ShownInput(label) + "\" ist in " +
                                    std::string(codePage.title()) + " nicht darstellbar")};
    }
    if (const std::optional<std::string> problem = LabelProblem(*name, codePage)) {
        return {std::nullopt, UsageError(err, "--name: " + *problem)};
    }
    options.labelName = *name;
    options.labelGiven = app.count("--name") > 0;
    // A drawn font holds the codes 32..--last, so its preview text is checked here,
    // before anything is drawn; a font text read is checked once its range is known.
    if (options.previewText && options.fontText.empty()) {
        const SampleText sample = EncodeSampleText(*options.previewText, options.last, codePage);
        if (!sample.problem.empty()) {
            return {std::nullopt, UsageError(err, "--preview-text: " + sample.problem)};
        }
    }
    if (trim) {
        for (std::optional<int>* edge : {&options.edges.top, &options.edges.bottom,
                                         &options.edges.left, &options.edges.right}) {
            if (!*edge) {
                *edge = 0;
            }
        }
    }
    return {std::move(options), kExitWritten};
}

} // namespace zw
