#include "app/cli/cli_job.h"

#include "app/cli/command_line.h"
#include "capture/freetype_rasteriser.h"
#include "font/bascom_font.h"
#include "font/conversion_job.h"
#include "font/font_file.h"
#include "font/preview_png.h"
#include "font/sample_text.h"
#include "font/text_layout.h"

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zw {

namespace {

FontSpec FontOf(const CliOptions& options) {
    FontSpec font;
    font.charset = options.codePage;
    font.family = options.family;
    font.file = options.fontFile;
    font.pointSize = options.pointSize;
    font.pixelSize = options.pixelSize;
    font.hinting = options.hinting;
    font.cell = options.cell;
    font.faceIndex = options.faceIndex;
    font.bold = options.bold;
    font.italic = options.italic;
    font.underline = options.underline;
    font.strikeOut = options.strikeOut;
    return font;
}

RunSettings SettingsOf(const CliOptions& options) {
    RunSettings settings;
    settings.to = options.last;
    settings.blankCodes = options.blankCodes;
    settings.labelName = options.labelName;
    settings.format = options.hex ? ValueFormat::Hex : ValueFormat::Dezimal;
    settings.spacing = options.spacing.value_or(0);
    settings.commandComment = options.comment;
    return settings;
}

int Fail(std::ostream& err, const std::string& message) {
    err << "zeichenwerk-cli: " << message << '\n';
    return kExitFailure;
}

void Warn(std::ostream& err, const std::string& warning) {
    err << "zeichenwerk-cli: Warnung: " << warning << '\n';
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
    job.setFont(FontOf(options));
    job.setSettings(SettingsOf(options));
    job.start();

    // Warnings follow a run that went through, so an error stays the only line.
    if (options.info) {
        for (const std::string& warning : options.warnings) {
            Warn(err, warning);
        }
        for (const RunWarning& warning : job.startWarnings()) {
            Warn(err, warning.text);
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
        Warn(err, warning.text);
    }
    if (options.strict && (!options.warnings.empty() || !text.warnings.empty())) {
        exitCode = Fail(err, "--strict: Warnungen wie oben, es wurde nichts geschrieben.");
        return std::nullopt;
    }
    return std::move(text.lines);
}

// The font text of --font-text as this program writes it, with the label of --name and
// the spacing of --spacing when they are given; nothing when it cannot be read.
std::optional<BascomFont> ReadFontTextOption(const CliOptions& options, std::ostream& err,
                                             int& exitCode) {
    const std::string bytes = ReadFontTextFile(options.fontText);
    try {
        BascomFont font = ReadFontText(bytes, CodePage::of(options.codePage));
        if (options.labelGiven) {
            font.label = options.labelName;
        }
        if (options.spacing) {
            font.spacing = *options.spacing;
        }
        return font;
    } catch (const FontTextError& e) {
        exitCode = Fail(err, options.fontText + ":" + std::to_string(e.line()) + ": " + e.what());
        return std::nullopt;
    }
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
                throw std::runtime_error(kStdoutFailed);
            }
        }
    });
}

} // namespace

int RunCliJob(const CliOptions& options, std::ostream& out, std::ostream& err) {
    try {
        const CodePage& codePage = CodePage::of(options.codePage);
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
            font = ReadFontTextOption(options, err, exitCode);
            if (!font) {
                return exitCode;
            }
            text = JoinLinesCrLf(WriteFontText(
                *font, options.hex ? ValueFormat::Hex : ValueFormat::Dezimal, codePage));
        }

        // Everything is made before anything is written, so a picture that cannot be
        // made leaves no font text behind either.
        std::string png;
        if (!options.preview.empty()) {
            std::vector<std::string> sampleLines;
            if (options.previewText) {
                SampleText sample = EncodeSampleText(*options.previewText, *font, codePage);
                if (!sample.problem.empty()) {
                    err << "zeichenwerk-cli: --preview-text: " << sample.problem << '\n';
                    return kExitUsage;
                }
                sampleLines = std::move(sample.lines);
            } else {
                sampleLines = DefaultSampleLines(*font, codePage);
            }
            png = EncodePreviewPng(LayOutText(*font, sampleLines), options.previewScale);
        }
        WriteOutputs(options, text, png, out);
        return kExitWritten;
    } catch (const std::exception& e) {
        return Fail(err, e.what());
    }
}

} // namespace zw
