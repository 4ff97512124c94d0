#pragma once
// The text a preview shows: the sample lines it starts with, and a user's text turned
// into bytes of the font's code page, naming what the font cannot draw.

#include "font/bascom_font.h"
#include "font/text_layout.h"
#include "model/code_page.h"

#include <string>
#include <string_view>
#include <vector>

namespace zw {

// "Zeichenwerk 0123456789", "ÄÖÜ äöü ß € @", "Hallo Welt!" as bytes of `codePage`, each
// character left out that the code page cannot hold or the font does not (a code
// outside 32..last); a word left empty goes with its blank, a line left empty with it.
std::vector<std::string> DefaultSampleLines(const BascomFont& font, const CodePage& codePage);

struct SampleText {
    // One entry a line (split at LF, CR LF or CR; a final line break starts no line),
    // bytes of the code page; a character the font has on a code of its own (BascomFont::
    // mapped) stands as that code. A character the code page cannot hold stands as code 0,
    // one the font does not hold as its code: the layout draws both as a hollow box.
    std::vector<std::string> lines;
    // The characters the code page cannot hold, UTF-8, each once in the order they come.
    std::vector<std::string> outsideCodePage;
    // The first character the code page or the font cannot hold, UTF-8, and a German
    // sentence that names it and why; both empty when the font draws the whole text.
    // Text that is no valid UTF-8 leaves `character` empty and says so in `problem`.
    std::string character;
    std::string problem;
};

SampleText EncodeSampleText(std::string_view utf8, const BascomFont& font,
                            const CodePage& codePage);
// The same for a font that holds the codes 32..lastCode, before it is drawn, with the
// characters `mapped` puts on codes of their own (the run's maps).
SampleText EncodeSampleText(std::string_view utf8, int lastCode, const CodePage& codePage,
                            const std::vector<CodeMap>& mapped = {});

// What EncodeSampleText gives but its lines: the size they take laid out with `font`
// (MeasureText of them) and the first character the font cannot draw. Nothing of the
// text is kept, so that a text too large for a picture is refused before anything grows
// with it.
struct MeasuredSample {
    TextSize size;
    std::string character;
    std::string problem;
};
MeasuredSample MeasureSampleText(std::string_view utf8, const BascomFont& font,
                                 const CodePage& codePage);

} // namespace zw
