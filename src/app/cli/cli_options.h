#pragma once
// What the command line asks for: the font, the run's settings and the edge counts
// wanted, as the engine takes them (or a font text to read instead), and where the font
// text and the preview picture go.

#include "capture/font_spec.h"
#include "font/conversion_job.h"
#include "font/edge_edits.h"

#include <optional>
#include <string>
#include <vector>

namespace zw {

struct CliOptions {
    // --font, --font-file and the drawing options; an unused family is empty.
    FontSpec font;
    // --last, --blank, --name, --hex/--decimal, --spacing, --comment.
    RunSettings settings;
    // Blank rows/columns wanted at each edge; unset keeps what the overlay found.
    EdgeTargets edges;

    // A font text to read instead of drawing a font, or empty. It keeps its own label,
    // spacing and value format unless these say they were given.
    std::string fontText;
    // A program or text whose characters make the font (--chars-from), or empty; --pack.
    std::string charsFrom;
    bool pack = false;
    bool labelGiven = false;
    bool spacingGiven = false;
    bool formatGiven = false;

    bool strict = false; // any warning is a failure, and nothing is written
    bool info = false;
    std::string output; // "-" for standard output; empty: no font text is written
    // The preview picture (PNG), "-" for standard output; empty: none.
    std::string preview;
    // Its text, UTF-8 with line breaks; unset: the default sample lines.
    std::optional<std::string> previewText;
    int previewScale = 1;
    // About options that have no effect; German, printed with the run's own warnings.
    std::vector<std::string> warnings;
};

} // namespace zw
