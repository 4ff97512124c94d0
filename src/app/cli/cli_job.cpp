#include "app/cli/cli_job.h"

#include "app/cli/command_line.h"
#include "capture/freetype_rasteriser.h"
#include "font/bascom_font.h"
#include "font/conversion_job.h"
#include "font/font_file.h"
#include "font/font_run.h"
#include "font/preview_png.h"
#include "model/utf8.h"

#include <algorithm>
#include <cctype>
#include <memory>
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

// The font text and the picture land together or not at all: each file is made ready
// beside its target before either is put in place, standard output ("-"), which cannot
// be taken back, is written last, and when that fails the files go back to what they
// were. Throws with the message of what failed.
void WriteOutputs(const CliOptions& options, const std::string& text, const std::string& png,
                  std::ostream& out) {
    std::vector<std::unique_ptr<PreparedWrite>> files;
    const std::string* toStdout = nullptr;
    for (const auto& [target, bytes] :
         {std::pair{&options.output, &text}, std::pair{&options.preview, &png}}) {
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

// What the run is asked for: the font and settings, or the font text read with what
// replaces its own; the text when it is written, the preview when it is drawn.
RunRequest RequestOf(const CliOptions& options) {
    RunRequest request;
    request.font = options.font;
    if (options.fontText.empty()) {
        request.settings = options.settings;
        request.edges = options.edges;
    } else {
        FontTextInput input;
        input.bytes = ReadFontTextFile(options.fontText);
        const RunSettings& asked = options.settings;
        if (options.labelGiven) {
            input.label = asked.labelName;
        }
        if (options.spacingGiven) {
            input.spacing = asked.spacing;
        }
        if (options.formatGiven) {
            input.format = asked.format;
        }
        request.fontText = std::move(input);
    }
    if (!options.charsFrom.empty()) {
        ProgramText program;
        program.bytes = ReadProgramFile(options.charsFrom);
        // The name's bytes as given: only its ASCII ending counts.
        std::string name = options.charsFrom;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        program.basic = name.ends_with(".bas");
        program.pack = options.pack;
        program.name = options.charsFrom;
        request.program = std::move(program);
    }
    request.startOnly = options.info;
    request.text = !options.output.empty();
    if (!options.preview.empty()) {
        request.preview = PreviewRequest{options.previewText, options.previewScale};
    }
    return request;
}

} // namespace

int RunCliJob(const CliOptions& options, std::ostream& out, std::ostream& err) {
    try {
        ConversionJob job(std::make_unique<FreeTypeRasteriser>());
        RunResult run;
        try {
            run = RunFont(job, RequestOf(options));
        } catch (const FontTextError& e) {
            return Fail(err, options.fontText + ":" + std::to_string(e.line()) + ": " + e.what());
        }
        // Warnings follow a run that went through, so an error stays the only line.
        for (const std::string& warning : options.warnings) {
            Warn(err, warning);
        }
        for (const RunWarning& warning : run.warnings) {
            Warn(err, warning);
        }
        if (StrictStops(options, run.warnings)) {
            return FailStrict(err);
        }
        for (const PackedCharacter& packed : run.packed) {
            err << ("zeichenwerk-cli: Hinweis: " + OneLineMessage(PackedHint(packed)) + '\n');
        }
        if (options.info) {
            out << "Höhe: " << run.cell.height << '\n'
                << "Breite: " << run.cell.width << '\n'
                << "Oben: " << run.found.top << '\n'
                << "Unten: " << run.found.bottom << '\n'
                << "Links: " << run.found.left << '\n'
                << "Rechts: " << run.found.right << '\n'
                << "Bytes: " << run.flashBytes << '\n';
            return Written(out, err);
        }

        // Everything is made before anything is written, so a picture that cannot be
        // made leaves no font text behind either.
        std::string png;
        if (run.preview) {
            const Preview& preview = *run.preview;
            if (!preview.sample.problem.empty()) {
                err << ("zeichenwerk-cli: --preview-text: " + preview.sample.problem + '\n');
                return kExitUsage;
            }
            if (!preview.tooLarge.empty()) {
                return Fail(err, preview.tooLarge);
            }
            png = EncodePreviewPng(preview.picture, options.previewScale);
            // Where a character lies on a code of its own, the program has to name the code.
            if (!run.font.mapped.empty()) {
                for (const std::string& literal : preview.bascomStrings) {
                    err << ("zeichenwerk-cli: Hinweis: der Text als BASCOM-String: " +
                            OneLineMessage(literal) + '\n');
                }
            }
        }
        WriteOutputs(options, run.text, png, out);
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
