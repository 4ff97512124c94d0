#include "font/preview.h"

namespace zw {

Preview LayOutPreview(const BascomFont& font, const CodePage& codePage,
                      const std::optional<std::string>& sampleUtf8) {
    Preview preview;
    if (sampleUtf8) {
        preview.sample = EncodeSampleText(*sampleUtf8, font, codePage);
    } else {
        preview.sample.lines = DefaultSampleLines(font, codePage);
    }
    preview.picture = LayOutText(font, preview.sample.lines);
    return preview;
}

} // namespace zw
