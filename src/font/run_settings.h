#pragma once
// What a run makes of the drawn glyphs besides the font: the range, the codes drawn as
// the space, the label, how the values are written, the TT spacing and the command
// comment line. The window's controls and the command line's options fill it alike.

#include "model/code_map.h"
#include "model/value_format.h"

#include <string>
#include <vector>

namespace zw {

struct RunSettings {
    // The first code. A font text always starts at 32, and so does every front (the
    // window's "Von" is fixed); a later start only serves the engine's own tests of
    // short ranges.
    int from = 32;
    int to = 255; // no character when below `from`
    // Codes drawn as the space: the window's typed-over range-table cells, `--blank`.
    std::vector<int> blankCodes;
    // Characters put on codes in place of the code page's (`--map`), ascending by code,
    // each code once; a blank code stays blank.
    std::vector<CodeMap> maps;
    // The most flash the font may take (FlashBytes); a larger one fails the conversion.
    // 0: no limit.
    long long maxBytes = 0;
    std::string labelName = "MyFont8x16"; // bytes of the font's code page
    // A notation the fronts offer (ValueFormatRow::offered).
    ValueFormat format = ValueFormat::Dezimal;
    // The header's 4th byte d, 0..255: 0 a fixed font; else a proportional ("TT") one,
    // whose driver puts d blank columns between characters.
    int spacing = 0;
    // A BASIC comment line before the label names the zeichenwerk-cli options that make
    // the same text again.
    bool commandComment = false;
    // The installed family the command names instead of the font's file: the web page
    // draws a font of the user's computer from the bytes the browser hands it, and
    // zeichenwerk-cli finds that font there by its family (and --bold, --italic).
    // Empty: the command names the font as FontSpec has it.
    std::string commandFamily;
    bool operator==(const RunSettings&) const = default;
};

} // namespace zw
