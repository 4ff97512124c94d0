#pragma once
// What the command line asks for: the font (or a font text to read), the range, the
// edge counts wanted, and where the font text and the preview picture go.

#include "capture/font_spec.h"
#include "font/edge_edits.h"
#include "model/font_text.h"
#include "model/code_page.h"

#include <optional>
#include <string>
#include <vector>

namespace zw {

struct CliOptions {
    std::string family;   // an installed family, or empty
    std::string fontFile; // a font file, or empty
    // A font text to read instead of drawing a font, or empty.
    std::string fontText;
    int pointSize = 8;
    int pixelSize = 0; // the em height in pixels instead of the point size
    FontSpec::Hinting hinting = FontSpec::Hinting::Font;
    FontSpec::Cell cell = FontSpec::Cell::Font; // the glyph cell by the font or by the ink
    int faceIndex = 0;                          // the font of a collection file
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int last = 255;
    std::vector<int> blankCodes;
    std::string labelName = "MyFont8x16"; // bytes of codePage
    bool labelGiven = false;              // --name; without it a font text read keeps its own label
    // How the values are written: --hex or --decimal; unset: decimal for a drawn font,
    // the text's own for a font text read.
    std::optional<ValueFormat> format;
    // The header's 4th byte, the columns a TT font puts between characters; unset: 0
    // for a drawn font, its own for a font text read.
    std::optional<int> spacing;
    bool comment = false; // the options as a comment line before the label
    bool strict = false;  // any warning is a failure, and nothing is written
    CodePageId codePage = CodePageId::Windows1252;
    // Blank rows/columns wanted at each edge; unset keeps what the overlay found.
    EdgeTargets edges;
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
