#include "font/font_run.h"

#include "font/command_options.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zw {

namespace {

// The comment line the conversion writes with --comment: the options that make the file.
bool IsCommandComment(const std::string& line) {
    return line.starts_with(kCommandCommentStart);
}

// The font of a font text as it is written again, with the label, spacing and value
// format given; a command comment line that no longer makes the text is left out, with
// a warning.
void ReadAgain(const FontTextInput& input, const CodePage& codePage, RunResult& result) {
    BascomFont font = ReadFontText(input.bytes, codePage);
    for (const std::string& warning : font.warnings) {
        result.warnings.push_back({RunWarning::Kind::ReadText, {}, warning});
    }
    const ValueFormat format = input.format.value_or(font.valueFormat);
    const bool changed = (input.label && font.label != *input.label) ||
                         (input.spacing && font.spacing != *input.spacing) ||
                         format != font.valueFormat;
    font.label = input.label.value_or(font.label);
    font.spacing = input.spacing.value_or(font.spacing);
    font.valueFormat = format;
    if (changed &&
        std::any_of(font.leadingComments.begin(), font.leadingComments.end(), IsCommandComment)) {
        std::erase_if(font.leadingComments, IsCommandComment);
        result.warnings.push_back({RunWarning::Kind::ReadText,
                                   {},
                                   "Die Kommentarzeile mit dem Aufruf von zeichenwerk-cli macht "
                                   "den geänderten Fonttext nicht mehr und ist weggelassen."});
    }
    // As the text is written again: blank lines before the label are not kept.
    font.firstGlyphLine = 3 + static_cast<int>(font.leadingComments.size());
    result.font = std::move(font);
}

} // namespace

RunResult RunFont(ConversionJob& job, const RunRequest& request) {
    RunResult result;
    bool written = false;
    if (request.fontText) {
        if (!request.font) {
            throw std::invalid_argument("a font text is read in the code page of the request's "
                                        "font, which is unset");
        }
        ReadAgain(*request.fontText, CodePage::of(request.font->charset), result);
    } else {
        if (request.font) {
            job.setFont(*request.font);
        }
        if (request.program) {
            RunSettings settings = request.settings.value_or(job.settings());
            const CharacterPlan plan =
                PlanCharacters(*request.program, CodePage::of(job.font().charset), settings.maps);
            ApplyPlan(plan, settings);
            result.packed = plan.packed;
            job.setSettings(std::move(settings));
        } else if (request.settings) {
            job.setSettings(*request.settings);
        }
        job.start();
        result.cell = job.glyphCell();
        result.found = job.originalEdges();
        result.flashBytes =
            FlashBytes(job.settings().to, BandCount(result.cell.height), result.cell.width);
        if (request.startOnly) {
            result.warnings = job.startWarnings();
            return result;
        }
        job.reachEdges(request.edges);
        FontText converted = job.convert();
        result.font = std::move(converted.font);
        result.warnings = std::move(converted.warnings);
        result.command = CommandOptions(job.font(), job.settings(), job.changedEdges());
        // The conversion wrote its font's BASCOM text already.
        if (request.text && request.target == FontTarget::Bascom) {
            result.text = FontTextBytes(converted.lines);
            // Not kept beside the text while the preview is laid out.
            converted.lines = {};
            written = true;
        }
    }
    const CodePage& codePage =
        CodePage::of(request.font ? request.font->charset : job.font().charset);
    if (request.text && !written) {
        result.text = FontTextBytes(
            WriterOf(request.target).write(result.font, result.font.valueFormat, codePage));
    }
    if (!result.font.glyphs.empty()) {
        result.flashBytes =
            FlashBytes(result.font.lastCode(), result.font.bands, result.font.width);
    }
    if (request.preview) {
        result.preview =
            LayOutPreview(result.font, codePage, request.preview->sample, request.preview->scale);
    }
    return result;
}

} // namespace zw
