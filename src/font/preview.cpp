#include "font/preview.h"

#include "model/user_error.h"

namespace zw {

namespace {

void RefuseTooLarge(const TextSize& size, int scale) {
    if (const std::optional<std::string> problem =
            PreviewSizeProblem(size.width * scale, size.height * scale)) {
        throw UserError(*problem);
    }
}

} // namespace

Preview LayOutPreview(const BascomFont& font, const CodePage& codePage,
                      const std::optional<std::string>& sampleUtf8, int scale) {
    Preview preview;
    if (sampleUtf8) {
        // Measured first: the text may be far longer than any picture.
        RefuseTooLarge(MeasureSampleText(*sampleUtf8, font, codePage), scale);
        preview.sample = EncodeSampleText(*sampleUtf8, font, codePage);
    } else {
        preview.sample.lines = DefaultSampleLines(font, codePage);
        RefuseTooLarge(MeasureText(font, preview.sample.lines), scale);
    }
    preview.picture = LayOutText(font, preview.sample.lines);
    return preview;
}

} // namespace zw
