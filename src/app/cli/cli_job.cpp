#include "app/cli/cli_job.h"

#include "app/cli/command_line.h"
#include "capture/freetype_rasteriser.h"
#include "font/bascom_font.h"
#include "font/command_options.h"
#include "font/conversion_job.h"
#include "font/font_file.h"
#include "font/preview.h"
#include "font/preview_png.h"
#include "model/utf8.h"

#include <algorithm>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zw {

namespace {

int Fail(std::ostream& err, const std::string& message) {
    err << ("zeichenwerk-cli: " + OneLineMessage(message) + '\n');
    return kExitFailure;
}

void Warn(std::ostream& err, const std::string& warning) {
    err << ("zeichenwerk-cli: Warnung: " + OneLineMessage(warning) + '\n');
}

// A warning of the run, one line. What is no fault of the font or the run (the code
// page's codes without a character) is a note, and --strict lets it pass: it comes with
// every font over those codes, so failing on it would fail every full range.
void Warn(std::ostream& err, const RunWarning& warning) {
    if (IsFault(warning)) {
        Warn(err, warning.text);
    } else {
        err << ("zeichenwerk-cli: Hinweis: " + OneLineMessage(warning.text) + '\n');
    }
}

// Whether --strict stops at these: any option warning, any fault among the run's.
bool StrictStops(const CliOptions& options, const std::vector<RunWarning>& warnings) {
    return options.strict &&
           (!options.warnings.empty() || std::any_of(warnings.begin(), warnings.end(), IsFault));
}

// Under --strict a run with warnings ends after printing them, with nothing written.
int FailStrict(std::ostream& err) {
    return Fail(err, "--strict: Warnungen wie oben, es wurde nichts geschrieben.");
}

constexpr const char* kStdoutFailed = "Die Standardausgabe ist nicht beschreibbar.";

int Written(std::ostream& out, std::ostream& err) {
    out.flush();
    return out ? kExitWritten : Fail(err, kStdoutFailed);
}

// The font text made by the conversion, its warnings printed; nothing when the run
// ends here (--info, --strict), with `exitCode` set.
std::optional<std::vector<std::string>> Convert(const CliOptions& options, std::ostream& out,
                                                std::ostream& err, int& exitCode) {
    ConversionJob job(std::make_unique<FreeTypeRasteriser>());
    job.setFont(options.font);
    job.setSettings(options.settings);
    job.start();

    // Warnings follow a run that went through, so an error stays the only line.
    if (options.info) {
        for (const std::string& warning : options.warnings) {
            Warn(err, warning);
        }
        for (const RunWarning& warning : job.startWarnings()) {
            Warn(err, warning);
        }
        if (StrictStops(options, job.startWarnings())) {
            exitCode = FailStrict(err);
            return std::nullopt;
        }
        const BlankEdges& found = job.originalEdges();
        out << "Höhe: " << job.glyphCell().height << '\n'
            << "Breite: " << job.glyphCell().width << '\n'
            << "Oben: " << found.top << '\n'
            << "Unten: " << found.bottom << '\n'
            << "Links: " << found.left << '\n'
            << "Rechts: " << found.right << '\n';
        exitCode = Written(out, err);
        return std::nullopt;
    }

    job.reachEdges(options.edges);
    FontText text = job.convert();
    for (const std::string& warning : options.warnings) {
        Warn(err, warning);
    }
    for (const RunWarning& warning : text.warnings) {
        Warn(err, warning);
    }
    if (StrictStops(options, text.warnings)) {
        exitCode = FailStrict(err);
        return std::nullopt;
    }
    return std::move(text.lines);
}

// The comment line the conversion writes with --comment: the options that make the file.
bool IsCommandComment(const std::string& line) {
    return line.rfind(kCommandCommentStart, 0) == 0;
}

struct ReadText {
    BascomFont font;
    std::string text; // as this program writes it, CR LF
};

// The font text of --font-text as this program writes it, with the label of --name, the
// spacing of --spacing and the value format of --hex or --decimal when they are given;
// nothing when it cannot be read or --strict stops at a warning. A command comment
// line that no longer makes the text is left out, with a warning.
std::optional<ReadText> ReadFontTextOption(const CliOptions& options, std::ostream& err,
                                           int& exitCode) {
    const std::string bytes = ReadFontTextFile(options.fontText);
    const CodePage& codePage = CodePage::of(options.font.charset);
    BascomFont font;
    try {
        font = ReadFontText(bytes, codePage);
    } catch (const FontTextError& e) {
        exitCode = Fail(err, options.fontText + ":" + std::to_string(e.line()) + ": " + e.what());
        return std::nullopt;
    }
    std::vector<std::string> warnings = font.warnings;
    const RunSettings& asked = options.settings;
    const ValueFormat format = options.formatGiven ? asked.format : font.valueFormat;
    const bool changed = (options.labelGiven && font.label != asked.labelName) ||
                         (options.spacingGiven && font.spacing != asked.spacing) ||
                         format != font.valueFormat;
    if (options.labelGiven) {
        font.label = asked.labelName;
    }
    if (options.spacingGiven) {
        font.spacing = asked.spacing;
    }
    if (changed && std::any_of(font.leadingComments.begin(), font.leadingComments.end(),
                               IsCommandComment)) {
        std::erase_if(font.leadingComments, IsCommandComment);
        warnings.push_back("Die Kommentarzeile mit dem Aufruf von zeichenwerk-cli macht den "
                           "geänderten Fonttext nicht mehr und ist weggelassen.");
    }
    for (const std::string& warning : warnings) {
        Warn(err, warning);
    }
    if (options.strict && !warnings.empty()) {
        exitCode = FailStrict(err);
        return std::nullopt;
    }
    std::string text = JoinLinesCrLf(WriteFontText(font, format, codePage));
    return ReadText{std::move(font), std::move(text)};
}

// The font text and the picture land together or not at all: each file is made ready
// beside its target before either is put in place, standard output ("-"), which cannot
// be taken back, is written last, and when that fails the files go back to what they
// were. Throws with the message of what failed.
void WriteOutputs(const CliOptions& options, const std::string& text, const std::string& png,
                  std::ostream& out) {
    std::vector<std::unique_ptr<PreparedWrite>> files;
    const std::string* toStdout = nullptr;
    for (const auto& [target, bytes] : {std::pair{&options.output, &text},
                                        std::pair{&options.preview, &png}}) {
        if (target->empty()) {
            continue;
        }
        if (*target == "-") {
            toStdout = bytes;
            continue;
        }
        files.push_back(
            std::make_unique<PreparedWrite>(*target, *bytes, Replace::InPlaceWhereNeeded));
    }
    std::vector<PreparedWrite*> writes;
    for (const std::unique_ptr<PreparedWrite>& file : files) {
        writes.push_back(file.get());
    }
    CommitTogether(writes, [&] {
        if (toStdout != nullptr) {
            out.write(toStdout->data(), static_cast<std::streamsize>(toStdout->size()));
            if (!out.flush()) {
                throw UserError(kStdoutFailed);
            }
        }
    });
}

} // namespace

int RunCliJob(const CliOptions& options, std::ostream& out, std::ostream& err) {
    try {
        const CodePage& codePage = CodePage::of(options.font.charset);
        int exitCode = kExitWritten;
        std::optional<BascomFont> font;
        std::string text;
        if (options.fontText.empty()) {
            std::optional<std::vector<std::string>> converted =
                Convert(options, out, err, exitCode);
            if (!converted) {
                return exitCode;
            }
            text = JoinLinesCrLf(*converted);
            if (!options.preview.empty()) {
                // The preview shows the text as it is written, read back as a user's
                // text would be.
                font = ReadFontText(text, codePage);
            }
        } else {
            std::optional<ReadText> read = ReadFontTextOption(options, err, exitCode);
            if (!read) {
                return exitCode;
            }
            font = std::move(read->font);
            text = std::move(read->text);
        }

        // Everything is made before anything is written, so a picture that cannot be
        // made leaves no font text behind either.
        std::string png;
        if (!options.preview.empty()) {
            const Preview preview =
                LayOutPreview(*font, codePage, options.previewText, options.previewScale);
            if (!preview.sample.problem.empty()) {
                err << ("zeichenwerk-cli: --preview-text: " + preview.sample.problem + '\n');
                return kExitUsage;
            }
            if (!preview.tooLarge.empty()) {
                return Fail(err, preview.tooLarge);
            }
            png = EncodePreviewPng(preview.picture, options.previewScale);
        }
        WriteOutputs(options, text, png, out);
        return kExitWritten;
    } catch (const UserError& e) {
        return Fail(err, e.what());
    } catch (const std::exception& e) {
        // Not the user's doing: said as what it is, so that it is reported rather than
        // taken for a mistake in the call.
        return Fail(err, std::string("interner Fehler des Programms (bitte melden, mit dem "
                                     "Aufruf): ") +
                             e.what());
    }
}

} // namespace zw
