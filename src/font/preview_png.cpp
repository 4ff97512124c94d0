#include "font/preview_png.h"

#include "model/user_error.h"

#include <png.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zw {

std::string EncodePreviewPng(const LaidOutText& text, int scale) {
    if (scale < kMinPreviewScale || scale > kMaxPreviewScale) {
        throw std::out_of_range("preview scale " + std::to_string(scale) + " outside 1..16");
    }
    const long long width = static_cast<long long>(text.width) * scale;
    const long long height = static_cast<long long>(text.height) * scale;
    if (width <= 0 || height <= 0) {
        throw UserError("Das Vorschaubild wäre " + PictureSizeText(width, height) +
                        " groß, also leer; ein PNG braucht mindestens 1 × 1 Pixel.");
    }
    if (const std::optional<std::string> problem = PreviewSizeProblem(width, height)) {
        throw UserError(*problem);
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
        throw UserError("Das Vorschaubild lässt sich nicht als PNG schreiben: " + reason + ".");
    }
    png.resize(bytes);
    return png;
}

} // namespace zw
