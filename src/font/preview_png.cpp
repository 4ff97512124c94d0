#include "font/preview_png.h"

#include "font/font_file.h"
#include "model/user_error.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zw {

namespace {

// libpng refuses a side over a million pixels when it reads a file, and a picture of
// more than 2^28 pixels would take as many bytes of memory here.
constexpr long long kMaxSide = 1000000;
constexpr long long kMaxPixels = 1LL << 28;

std::string Thousands(long long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ".");
    }
    return digits;
}

} // namespace

std::string EncodePreviewPng(const LaidOutText& text, int scale) {
    if (scale < kMinPreviewScale || scale > kMaxPreviewScale) {
        throw std::out_of_range("preview scale " + std::to_string(scale) + " outside 1..16");
    }
    const long long width = static_cast<long long>(text.width) * scale;
    const long long height = static_cast<long long>(text.height) * scale;
    const std::string size = Thousands(width) + " × " + Thousands(height) + " Pixel";
    if (width <= 0 || height <= 0) {
        throw UserError("Das Vorschaubild wäre " + size +
                                 " groß, also leer; ein PNG braucht mindestens 1 × 1 Pixel.");
    }
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        throw UserError("Das Vorschaubild wäre mit " + size + " zu groß (höchstens " +
                                 Thousands(kMaxSide) + " Pixel je Seite und " +
                                 Thousands(kMaxPixels) + " insgesamt).");
    }

    std::vector<png_byte> pixels(static_cast<std::size_t>(width * height), 255);
    for (int r = 0; r < text.height; ++r) {
        for (int c = 0; c < text.width; ++c) {
            if (!text.ink.ink(c, r)) {
                continue;
            }
            for (int y = r * scale; y < (r + 1) * scale; ++y) {
                png_byte* row =
                    pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
                std::fill(row + c * scale, row + (c + 1) * scale, png_byte{0});
            }
        }
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_GRAY;
    // Room for the largest stream the picture can give, so it is compressed once.
    png_alloc_size_t bytes = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string png(bytes, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &bytes, 0, pixels.data(), 0, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw UserError("Das Vorschaubild lässt sich nicht als PNG schreiben: " + reason +
                                 ".");
    }
    png.resize(bytes);
    return png;
}

void WritePreviewPng(const std::string& path, const LaidOutText& text, int scale) {
    WriteFileAtomically(path, EncodePreviewPng(text, scale));
}

} // namespace zw
