#include "font/text_layout.h"

#include "model/user_error.h"

#include <algorithm>

namespace zw {

namespace {

std::string Thousands(long long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ".");
    }
    return digits;
}

void MeasureLines(TextMeasure& measure, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        for (const char ch : line) {
            measure.addCode(static_cast<unsigned char>(ch));
        }
        measure.endLine();
    }
}

void DrawHollowBox(InkGrid& ink, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    for (int c = left; c < left + width; ++c) {
        ink.set(c, top);
        ink.set(c, top + height - 1);
    }
    for (int r = top; r < top + height; ++r) {
        ink.set(left, r);
        ink.set(left + width - 1, r);
    }
}

} // namespace

std::string PictureSizeText(long long width, long long height) {
    return Thousands(width) + " × " + Thousands(height) + " Pixel";
}

std::optional<std::string> PreviewSizeProblem(long long width, long long height) {
    // The sides first: their product is taken only when neither is over a million.
    if (width <= kMaxPreviewSide && height <= kMaxPreviewSide &&
        width * height <= kMaxPreviewPixels) {
        return std::nullopt;
    }
    return "Das Vorschaubild wäre mit " + PictureSizeText(width, height) + " zu groß (höchstens " +
           Thousands(kMaxPreviewSide) + " Pixel je Seite und " + Thousands(kMaxPreviewPixels) +
           " insgesamt).";
}

TextMeasure::Columns TextMeasure::columnsOf(unsigned char code) {
    std::optional<Columns>& known = columns_[code];
    if (known) {
        return *known;
    }
    Columns columns{0, font_.width};
    if (font_.spacing != 0 && font_.holds(code)) {
        const InkGrid& glyph = font_.glyph(code);
        int first = -1;
        int last = -1;
        for (int c = 0; c < font_.width; ++c) {
            if (glyph.colHasInk(c)) {
                first = first < 0 ? c : first;
                last = c;
            }
        }
        if (last >= 0) {
            columns = {first, last - first + 1};
        }
    }
    known = columns;
    return columns;
}

void TextMeasure::addCode(unsigned char code) {
    if (lineStarted_) {
        lineWidth_ += font_.spacing;
    }
    lineStarted_ = true;
    lineWidth_ += columnsOf(code).count;
}

void TextMeasure::endLine() {
    widest_ = std::max(widest_, lineWidth_);
    ++lines_;
    lineWidth_ = 0;
    lineStarted_ = false;
}

TextSize TextMeasure::size() const {
    return {widest_, lines_ * 8 * font_.bands};
}

TextSize MeasureText(const BascomFont& font, const std::vector<std::string>& lines) {
    TextMeasure measure(font);
    MeasureLines(measure, lines);
    return measure.size();
}

LaidOutText LayOutText(const BascomFont& font, const std::vector<std::string>& lines) {
    TextMeasure measure(font);
    MeasureLines(measure, lines);
    const TextSize size = measure.size();
    if (const std::optional<std::string> problem = PreviewSizeProblem(size.width, size.height)) {
        throw UserError(*problem);
    }

    const int lineHeight = 8 * font.bands;
    LaidOutText text;
    text.width = static_cast<int>(size.width);
    text.height = static_cast<int>(size.height);
    text.ink = InkGrid(text.width, text.height);
    std::array<bool, 256> named{};
    int top = 0;
    for (const std::string& line : lines) {
        int left = 0;
        for (std::size_t at = 0; at < line.size(); ++at) {
            const auto code = static_cast<unsigned char>(line[at]);
            const TextMeasure::Columns columns = measure.columnsOf(code);
            if (at > 0) {
                left += font.spacing;
            }
            if (!font.holds(code)) {
                DrawHollowBox(text.ink, left, top, columns.count, lineHeight);
                if (!named[code]) {
                    named[code] = true;
                    text.missingCodes.push_back(code);
                }
            } else {
                const InkGrid& glyph = font.glyph(code);
                for (int r = 0; r < lineHeight; ++r) {
                    for (int c = 0; c < columns.count; ++c) {
                        if (glyph.ink(columns.first + c, r)) {
                            text.ink.set(left + c, top + r);
                        }
                    }
                }
            }
            left += columns.count;
        }
        top += lineHeight;
    }
    return text;
}

} // namespace zw
