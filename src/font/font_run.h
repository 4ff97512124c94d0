#pragma once
// The run of the command line and the web page, as one entry: a request (the font and
// the run's settings with the edges wanted, or a font text to read instead, and the
// outputs wanted) goes in; the font, its text, the warnings, the command of the state
// and the preview come out. The fronts read their inputs into a request and show or
// write the result; none of them puts the job's steps together itself.

#include "capture/font_spec.h"
#include "font/bascom_font.h"
#include "font/character_set.h"
#include "font/conversion_job.h"
#include "font/edge_edits.h"
#include "font/font_writers.h"
#include "font/preview.h"
#include "font/run_settings.h"
#include "model/blank_edges.h"
#include "model/value_format.h"

#include <optional>
#include <string>
#include <vector>

namespace zw {

// A font text to read instead of drawing a font; it keeps its own label, spacing and
// value format unless these are given.
struct FontTextInput {
    std::string bytes;                // as the file holds it, bytes of the request's code page
    std::optional<std::string> label; // bytes of the code page, one LabelProblem takes
    std::optional<int> spacing;       // 0..255
    std::optional<ValueFormat> format;
};

struct PreviewRequest {
    std::optional<std::string> sample; // UTF-8 with line breaks; unset: the font's lines
    int scale = 1;                     // image pixels a display pixel takes (the PNG's)
};

struct RunRequest {
    // What is drawn, and in which code page. Unset: what the job holds already (the web
    // page hands each to the job as it changes, to answer a fault where it is made).
    // With a font text only the font's code page counts, and it must be set.
    std::optional<FontSpec> font;
    std::optional<RunSettings> settings;
    // The blank rows and columns wanted at each edge of the overlay.
    EdgeTargets edges;
    std::optional<FontTextInput> fontText;
    // A program whose characters make the font (PlanCharacters): it sets the last code,
    // the blank codes and the maps of the settings (the request's, else the job's).
    std::optional<ProgramText> program;

    // The outputs wanted. Only what "Start" finds (the cell, the edges, its warnings),
    // or the font; then its text (CR LF) in the target's form and its preview.
    bool startOnly = false;
    bool text = true;
    FontTarget target = FontTarget::Bascom;
    std::optional<PreviewRequest> preview;
};

struct RunResult {
    // The font converted or read (with a font text: as written again); empty after
    // startOnly.
    BascomFont font;
    // Its text as a file holds it (the target's writer, FontTextBytes), when asked for.
    std::string text;
    // The run's warnings, "Start"'s first; with a font text what reading it found.
    std::vector<RunWarning> warnings;
    // The zeichenwerk-cli options that make the same font again (CommandOptions); none
    // for a font text read.
    std::vector<std::string> command;
    // What "Start" settled and found, for a drawn font.
    GlyphCell cell;
    BlankEdges found;
    // The preview of `font`, when asked for (a fault of its sample or its size in it).
    std::optional<Preview> preview;
    // The flash the font takes (FlashBytes): of the font, or after startOnly of the cell
    // "Start" settled over the range.
    long long flashBytes = 0;
    // With a program: the characters the packing put on codes, and the {ddd} for each.
    std::vector<PackedCharacter> packed;
};

// `job` draws: it takes the request's font and settings (a font it holds already keeps
// its glyphs) and keeps the run's state afterwards, a fault's too (started() says
// whether "Start" went through). Throws what the job throws (CaptureError, JobError,
// std::out_of_range for settings outside their ranges) and FontTextError for a text
// without the format.
RunResult RunFont(ConversionJob& job, const RunRequest& request);

} // namespace zw
