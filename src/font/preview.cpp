#include "font/preview.h"

#include "font/character_set.h"

#include <utility>

namespace zw {

namespace {

std::string TooLarge(const TextSize& size, int scale) {
    return PreviewSizeProblem(size.width * scale, size.height * scale).value_or(std::string());
}

} // namespace

Preview LayOutPreview(const BascomFont& font, const CodePage& codePage,
                      const std::optional<std::string>& sampleUtf8, int scale) {
    Preview preview;
    if (sampleUtf8) {
        // Measured first: the text may be far longer than any picture.
        MeasuredSample measured = MeasureSampleText(*sampleUtf8, font, codePage);
        preview.tooLarge = TooLarge(measured.size, scale);
        if (!preview.tooLarge.empty()) {
            preview.sample.character = std::move(measured.character);
            preview.sample.problem = std::move(measured.problem);
            return preview;
        }
        preview.sample = EncodeSampleText(*sampleUtf8, font, codePage);
        preview.bascomStrings = BascomStrings(*sampleUtf8, font, codePage);
    } else {
        preview.sample.lines = DefaultSampleLines(font, codePage);
        preview.tooLarge = TooLarge(MeasureText(font, preview.sample.lines), scale);
        if (!preview.tooLarge.empty()) {
            preview.sample.lines.clear();
            return preview;
        }
    }
    preview.picture = LayOutText(font, preview.sample.lines);
    return preview;
}

} // namespace zw
