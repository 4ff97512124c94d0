#include "app/cli/cli_job.h"

#include "app/cli/command_line.h"
#include "capture/freetype_rasteriser.h"
#include "font/conversion_job.h"
#include "font/font_file.h"

#include <memory>
#include <ostream>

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

int Written(std::ostream& out, std::ostream& err) {
    out.flush();
    return out ? kExitWritten : Fail(err, "Die Standardausgabe ist nicht beschreibbar.");
}

} // namespace

int RunCliJob(const CliOptions& options, std::ostream& out, std::ostream& err) {
    try {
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
            return Written(out, err);
        }

        job.reachEdges(options.edges);
        const FontText text = job.convert();
        for (const std::string& warning : options.warnings) {
            Warn(err, warning);
        }
        for (const RunWarning& warning : text.warnings) {
            Warn(err, warning.text);
        }
        if (options.strict && (!options.warnings.empty() || !text.warnings.empty())) {
            return Fail(err, "--strict: Warnungen wie oben, es wurde nichts geschrieben.");
        }
        const std::string bytes = JoinLinesCrLf(text.lines);
        if (options.output == "-") {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return Written(out, err);
        }
        WriteFileAtomically(options.output, bytes);
        return kExitWritten;
    } catch (const std::exception& e) {
        return Fail(err, e.what());
    }
}

} // namespace zw
