#pragma once
// The preview of a font text: the one entry from a font, its code page and a sample
// text to the laid-out picture, with what the font and the code page cannot draw. The
// window's Vorschau page, the command line's --preview and the web page call it; the
// PNG encoder (preview_png.h) is a separate step for those who write files.

#include "font/bascom_font.h"
#include "font/sample_text.h"
#include "font/text_layout.h"
#include "model/code_page.h"

#include <optional>
#include <string>
#include <vector>

namespace zw {

struct Preview {
    // The sample as laid out (bytes of the code page) and what it names: the first
    // character the code page or the font cannot draw (`sample.problem`) and every
    // character the code page lacks.
    SampleText sample;
    // The pixels; `picture.missingCodes` are the codes the font does not hold.
    LaidOutText picture;
    // The German sentence that refuses a picture too large (PreviewSizeProblem); then
    // nothing is laid out: `picture` is empty, and `sample` holds no lines, only the
    // first character it cannot draw (`character`, `problem`).
    std::string tooLarge;
    // The BASCOM string literals that print the sample with this font, one a line
    // (BascomStrings: "25{127}C" where ° lies on 127); none for the default lines.
    std::vector<std::string> bascomStrings;
};

// `sampleUtf8` unset: the font's default sample lines. Characters the font or the code
// page cannot draw are laid out as hollow boxes and named in the result. `scale` is the
// image pixels a display pixel takes in the picture the caller makes of it (the PNG's);
// a picture too large at that scale is refused (`tooLarge`) before anything that grows
// with the text is made.
Preview LayOutPreview(const BascomFont& font, const CodePage& codePage,
                      const std::optional<std::string>& sampleUtf8, int scale = 1);

} // namespace zw
