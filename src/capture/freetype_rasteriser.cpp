#include "capture/freetype_rasteriser.h"

#include "capture/face_facts.h"
#include "capture/freetype_handles.h"
#include "capture/rgb_surface.h"
#include "capture/sized_face.h"
#include "model/code_page.h"

#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace zw {

namespace {

constexpr int kMinSurfaceWidth = 169;
constexpr int kMinSurfaceHeight = 161;

// Faces kept for fonts other than the current one: a session moves between a few
// fonts, and each face holds its file's tables in memory.
constexpr std::size_t kKeptFaces = 8;

bool SameFace(const FontSpec& a, const FontSpec& b) {
    return FaceKeyOf(a) == FaceKeyOf(b);
}

// Embedded bitmaps may come in grey levels; a pixel is set from half intensity on.
std::vector<std::uint8_t> ThresholdToMono(FT_Library library, const FT_Bitmap& source, int& pitch) {
    FT_Bitmap grey;
    FT_Bitmap_Init(&grey);
    std::vector<std::uint8_t> mono;
    pitch = (static_cast<int>(source.width) + 7) / 8;
    if (FT_Bitmap_Convert(library, &source, &grey, 1) == 0) {
        mono.assign(static_cast<std::size_t>(pitch) * grey.rows, 0);
        const int levels = std::max<int>(grey.num_grays, 2);
        for (unsigned row = 0; row < grey.rows; ++row) {
            const std::uint8_t* in = grey.buffer + static_cast<std::ptrdiff_t>(row) * grey.pitch;
            std::uint8_t* out = mono.data() + static_cast<std::size_t>(row) * pitch;
            for (unsigned col = 0; col < grey.width; ++col) {
                if (in[col] * 2 >= levels) {
                    out[col >> 3] |= static_cast<std::uint8_t>(0x80 >> (col & 7));
                }
            }
        }
    }
    FT_Bitmap_Done(library, &grey);
    return mono;
}

// The lines the font's style draws through every character, underline and strike-out,
// each handed to `paint` as drawn across the character's advance.
template <typename Paint>
void ForEachStroke(const FontSpec& font, const SizedFace& face, Paint paint) {
    if (font.underline) {
        paint(face.underline());
    }
    if (font.strikeOut) {
        paint(face.strikeOut());
    }
}

} // namespace

struct FreeTypeRasteriser::Impl {
    FtLibraryPtr library; // declared first: the faces below are released before it
    std::string fileFolder;
    std::vector<std::shared_ptr<SizedFace>> faces; // least recently used first
    std::shared_ptr<SizedFace> current;
    FontSpec font;
    // The characters put on codes, and the faces that draw them at the current font's
    // size (the current face itself for a map without a file of its own).
    std::vector<CodeMap> maps;
    struct MappedGlyph {
        char32_t character = 0;
        std::shared_ptr<SizedFace> face; // null: the code page's character
    };
    std::array<MappedGlyph, 256> mapped;
    // Made when it is first drawn on or read: taking a glyph's ink goes straight from
    // FreeType's bitmap, and a conversion that only does so (the command line's) would
    // spend 0.1 M instructions and twenty pages of memory filling a surface it never
    // uses. Until then only the size asked for is kept; nothing drawn, a new surface of
    // that size is what a grown one would be.
    mutable std::optional<RgbSurface> madeSurface;
    int surfaceWidth = kMinSurfaceWidth;
    int surfaceHeight = kMinSurfaceHeight;
    int cornerX = 0; // the top-left corner of the character cell
    int cornerY = 0;

    std::shared_ptr<SizedFace> faceFor(const FontSpec& spec) {
        if (current && SameFace(current->font(), spec)) {
            return current;
        }
        auto found = std::find_if(faces.begin(), faces.end(),
                                  [&](const auto& face) { return SameFace(face->font(), spec); });
        if (found != faces.end()) {
            std::rotate(found, found + 1, faces.end());
            return faces.back();
        }
        auto face = std::make_shared<SizedFace>(library.get(), spec, fileFolder);
        faces.push_back(face);
        if (faces.size() > kKeptFaces) {
            auto oldest = std::find_if(faces.begin(), faces.end() - 1,
                                       [&](const auto& kept) { return kept != current; });
            faces.erase(oldest);
        }
        return face;
    }

    SizedFace& currentFace() {
        if (!current) {
            current = faceFor(font);
        }
        return *current;
    }

    // The faces of `wanted` at the current font; all or, on a failure, none changed.
    void resolveMaps(const std::vector<CodeMap>& wanted) {
        std::array<MappedGlyph, 256> resolved;
        if (!wanted.empty()) {
            SizedFace& own = currentFace();
            const std::shared_ptr<SizedFace> ownFace = current;
            for (const CodeMap& map : wanted) {
                std::shared_ptr<SizedFace> face = ownFace;
                if (!map.file.empty()) {
                    // The same size, hinting and style from another file; the run's code
                    // page does not count, the character is looked up as Unicode.
                    FontSpec other = own.font();
                    other.file = map.file;
                    other.faceIndex = 0;
                    face = faceFor(other);
                }
                resolved.at(static_cast<std::size_t>(map.code)) = {map.character, std::move(face)};
            }
        }
        mapped = std::move(resolved);
        maps = wanted;
    }

    // Renders `code` into the slot of the face that draws it; that face and the advance.
    std::pair<SizedFace*, int> render(unsigned char code) {
        SizedFace& own = currentFace();
        if (const MappedGlyph& map = mapped[code]; map.face) {
            return {map.face.get(), map.face->renderCharacter(map.character)};
        }
        return {&own, own.render(code)};
    }

    // The rendered glyph as a one-bit bitmap placed in the cell, counted from the cell's
    // corner: the first bit of a byte is its leftmost pixel. Grey embedded bitmaps are
    // thresholded into `scratch`.
    struct MonoGlyph {
        int x = 0;
        int y = 0;
        int width = 0;
        int rows = 0;
        const std::uint8_t* top = nullptr;
        int pitch = 0;
    };

    MonoGlyph monoGlyph(const SizedFace& face, std::vector<std::uint8_t>& scratch) const {
        const FT_GlyphSlot slot = face.slot();
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.rows == 0 || bitmap.width == 0 || !bitmap.buffer) {
            return {};
        }
        // Top-left alignment: the top of the character cell lies at y = 0, so the
        // baseline lies at y = ascent, the font's for a glyph of a second file too.
        const int ascent = current ? current->ascent() : face.ascent();
        MonoGlyph glyph{slot->bitmap_left, ascent - slot->bitmap_top,
                        static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // An upward-flowing bitmap (negative pitch) starts at its bottom row.
            glyph.top =
                bitmap.pitch >= 0
                    ? bitmap.buffer
                    : bitmap.buffer + static_cast<std::ptrdiff_t>(glyph.rows - 1) * -bitmap.pitch;
            glyph.pitch = bitmap.pitch;
            return glyph;
        }
        scratch = ThresholdToMono(library.get(), bitmap, glyph.pitch);
        glyph.top = scratch.empty() ? nullptr : scratch.data();
        return glyph;
    }

    // The same, placed on the surface and in the ink.
    MonoGlyph placedGlyph(const SizedFace& face, std::vector<std::uint8_t>& scratch) const {
        MonoGlyph glyph = monoGlyph(face, scratch);
        glyph.x += cornerX;
        glyph.y += cornerY;
        return glyph;
    }

    RgbSurface& surface() const {
        if (!madeSurface) {
            madeSurface.emplace(surfaceWidth, surfaceHeight, kSurfaceBackground);
        }
        return *madeSurface;
    }

    void ensureSurface(int width, int height) {
        if (madeSurface) {
            madeSurface->ensureSize(width, height);
        } else {
            surfaceWidth = std::max(surfaceWidth, width);
            surfaceHeight = std::max(surfaceHeight, height);
        }
    }

    void paintGlyph(const SizedFace& face) {
        std::vector<std::uint8_t> scratch;
        const MonoGlyph glyph = placedGlyph(face, scratch);
        if (glyph.top != nullptr) {
            surface().paintMonoBitmap(glyph.x, glyph.y, glyph.width, glyph.rows, glyph.top,
                                      glyph.pitch, font.colour);
        }
    }
};

namespace {

// Bitmap bits as 64-bit words, the first pixel in the high bit, as FreeType orders them
// in a byte: eight bytes of a row are one word in big-endian order.
std::uint64_t LoadPixelWord(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::little) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// A glyph's bitmap rows as words of pixels, the pixels past the glyph's width cleared
// (a bitmap's padding is not promised to be).
template <typename Glyph> class PixelRows {
  public:
    explicit PixelRows(const Glyph& glyph)
        : glyph_(glyph), words_(static_cast<std::size_t>(glyph.width + 63) / 64),
          pixels_(words_, 0),
          // A row is read as whole words as long as they end inside the bitmap, whose
          // rows run downwards in memory for a negative pitch.
          end_(glyph.top + (glyph.pitch >= 0 ? static_cast<std::ptrdiff_t>(glyph.rows) * glyph.pitch
                                             : -static_cast<std::ptrdiff_t>(glyph.pitch))) {}

    std::size_t words() const { return words_; }

    // Row r's words.
    const std::uint64_t* load(int r) {
        const std::uint8_t* bits = glyph_.top + static_cast<std::ptrdiff_t>(r) * glyph_.pitch;
        std::uint64_t* words = pixels_.data();
        if (end_ - bits >= static_cast<std::ptrdiff_t>(words_ * 8)) {
            for (std::size_t i = 0; i < words_; ++i) {
                words[i] = LoadPixelWord(bits + i * 8);
            }
        } else {
            const auto bytes = (static_cast<std::size_t>(glyph_.width) + 7) / 8;
            std::fill_n(words, words_, 0);
            for (std::size_t i = 0; i < bytes; ++i) {
                words[i / 8] |= std::uint64_t{bits[i]} << (56 - 8 * (i % 8));
            }
        }
        if (const int tail = glyph_.width % 64; tail > 0) {
            words[words_ - 1] &= ~std::uint64_t{0} << (64 - tail);
        }
        return pixels_.data();
    }

  private:
    const Glyph& glyph_;
    std::size_t words_;
    std::vector<std::uint64_t> pixels_;
    const std::uint8_t* end_;
};

// Whether any of pixels from..to-1 is set in a row of words.
bool AnyPixel(const std::uint64_t* words, int from, int to) {
    if (from >= to) {
        return false;
    }
    const int first = from / 64;
    const int last = (to - 1) / 64;
    for (int i = first; i <= last; ++i) {
        std::uint64_t mask = ~std::uint64_t{0};
        if (i == first) {
            mask >>= from % 64;
        }
        if (i == last && to % 64 != 0) {
            mask &= ~std::uint64_t{0} << (64 - to % 64);
        }
        if ((words[i] & mask) != 0) {
            return true;
        }
    }
    return false;
}

// Whether a set bit of the glyph lies outside the top-left width x height pixels.
template <typename Glyph> bool BitsOutside(const Glyph& glyph, int width, int height) {
    if (glyph.x >= 0 && glyph.y >= 0 && glyph.x + glyph.width <= width &&
        glyph.y + glyph.rows <= height) {
        return false;
    }
    PixelRows<Glyph> rows(glyph);
    // The pixels of a row left of the first cell and right of the last.
    const int leftOf = std::clamp(-glyph.x, 0, glyph.width);
    const int rightOf = std::clamp(width - glyph.x, 0, glyph.width);
    for (int r = 0; r < glyph.rows; ++r) {
        const int y = glyph.y + r;
        const std::uint64_t* pixels = rows.load(r);
        const bool outside = y < 0 || y >= height;
        if (outside ? AnyPixel(pixels, 0, glyph.width)
                    : AnyPixel(pixels, 0, leftOf) || AnyPixel(pixels, rightOf, glyph.width)) {
            return true;
        }
    }
    return false;
}

// The box of the set bits of a glyph: a rendered bitmap may carry blank rows and
// columns at its edges.
template <typename Glyph> InkBounds SetBitBounds(const Glyph& glyph) {
    InkBounds box;
    box.left = glyph.x + glyph.width;
    box.top = glyph.y + glyph.rows;
    box.right = glyph.x - 1;
    box.bottom = glyph.y - 1;
    PixelRows<Glyph> rows(glyph);
    const std::size_t words = rows.words();
    for (int r = 0; r < glyph.rows; ++r) {
        const std::uint64_t* pixels = rows.load(r);
        std::size_t first = 0;
        while (first < words && pixels[first] == 0) {
            ++first;
        }
        if (first == words) {
            continue;
        }
        std::size_t last = words - 1;
        while (pixels[last] == 0) {
            --last;
        }
        const int left = static_cast<int>(first) * 64 + std::countl_zero(pixels[first]);
        const int right = static_cast<int>(last) * 64 + 63 - std::countr_zero(pixels[last]);
        box.left = std::min(box.left, glyph.x + left);
        box.right = std::max(box.right, glyph.x + right);
        box.top = std::min(box.top, glyph.y + r);
        box.bottom = std::max(box.bottom, glyph.y + r);
    }
    return box.empty() ? InkBounds{} : box;
}

// Adds a filled rectangle to a box.
void UniteRect(InkBounds& box, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    if (box.empty()) {
        box = {x, y, x + width - 1, y + height - 1};
        return;
    }
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    box.right = std::max(box.right, x + width - 1);
    box.bottom = std::max(box.bottom, y + height - 1);
}

} // namespace

FreeTypeRasteriser::FreeTypeRasteriser() : FreeTypeRasteriser(std::string()) {}

FreeTypeRasteriser::FreeTypeRasteriser(std::string fileFolder) : impl_(std::make_unique<Impl>()) {
    impl_->library = StartFreeType();
    impl_->fileFolder = std::move(fileFolder);
}

FreeTypeRasteriser::~FreeTypeRasteriser() = default;

void FreeTypeRasteriser::setFont(const FontSpec& font) {
    std::shared_ptr<SizedFace> face = impl_->faceFor(font);
    impl_->current = std::move(face);
    impl_->font = font;
    if (!impl_->maps.empty()) {
        impl_->resolveMaps(std::vector<CodeMap>(impl_->maps));
    }
}

void FreeTypeRasteriser::setCodeMaps(const std::vector<CodeMap>& maps) {
    impl_->resolveMaps(maps);
}

const FontSpec& FreeTypeRasteriser::font() const {
    return impl_->font;
}

std::string FreeTypeRasteriser::drawnFamily() const {
    return impl_->currentFace().familyName();
}

std::string FreeTypeRasteriser::drawnStyle() const {
    return impl_->currentFace().styleName();
}

void FreeTypeRasteriser::ensureSurface(int width, int height) {
    impl_->ensureSurface(width, height);
}

void FreeTypeRasteriser::fill(Rgb colour) {
    impl_->surface().fill(colour);
}

void FreeTypeRasteriser::setCellCorner(int x, int y) {
    impl_->cornerX = x;
    impl_->cornerY = y;
}

void FreeTypeRasteriser::drawCharacter(unsigned char code, Rgb background) {
    const std::pair<SizedFace*, int> rendered = impl_->render(code);
    SizedFace* const drawn = rendered.first;
    const int advance = rendered.second;
    SizedFace& face = impl_->currentFace();
    RgbSurface& surface = impl_->surface();
    const Rgb colour = impl_->font.colour;
    const int x = impl_->cornerX;
    const int y = impl_->cornerY;
    // An opaque text box: the whole cell under the advance takes the background first.
    surface.fillRect(x, y, advance, face.cellHeight(), background);
    impl_->paintGlyph(*drawn);
    ForEachStroke(impl_->font, face, [&](const Stroke& stroke) {
        surface.fillRect(x, y + stroke.top, advance, stroke.thickness, colour);
    });
}

bool FreeTypeRasteriser::hasGlyph(unsigned char code) {
    if (const Impl::MappedGlyph& map = impl_->mapped[code]; map.face) {
        return map.face->hasCharacter(map.character);
    }
    return impl_->currentFace().hasGlyph(code);
}

InkTaken FreeTypeRasteriser::inkOf(unsigned char code, int width, int height, InkBits& ink) {
    const std::pair<SizedFace*, int> rendered = impl_->render(code);
    SizedFace* const drawn = rendered.first;
    const int advance = rendered.second;
    SizedFace& face = impl_->currentFace();
    // The surface reads ink only where it was painted in the font's colour.
    if (!IsInk(impl_->font.colour)) {
        ink = InkBits(width, height);
        return InkTaken::Whole;
    }
    std::vector<std::uint8_t> scratch;
    const Impl::MonoGlyph glyph = impl_->placedGlyph(*drawn, scratch);
    const bool cutOff = glyph.top != nullptr && BitsOutside(glyph, width, height);
    // The ink is written once, straight from the bitmap's rows: cell c of a row holds
    // pixel c - glyph.x.
    PixelRows<Impl::MonoGlyph> rows(glyph);
    const int firstPixel = std::max(-glyph.x, 0);
    ink.rewrite(width, height, [&](int r, InkBits::RowWriter& row) {
        if (glyph.top != nullptr && r >= glyph.y && r < glyph.y + glyph.rows) {
            row.blank(glyph.x);
            row.copy(rows.load(r - glyph.y), firstPixel, glyph.width - firstPixel);
        }
    });
    const int x = impl_->cornerX;
    const int y = impl_->cornerY;
    ForEachStroke(impl_->font, face, [&](const Stroke& stroke) {
        for (int r = y + stroke.top; r < y + stroke.top + stroke.thickness; ++r) {
            ink.setSpan(r, x, x + advance);
        }
    });
    return cutOff ? InkTaken::CutOff : InkTaken::Whole;
}

bool FreeTypeRasteriser::inkBounds(unsigned char code, InkBounds& box) {
    const std::pair<SizedFace*, int> rendered = impl_->render(code);
    SizedFace* const drawn = rendered.first;
    const int advance = rendered.second;
    SizedFace& face = impl_->currentFace();
    box = InkBounds{};
    if (!IsInk(impl_->font.colour)) {
        return true;
    }
    std::vector<std::uint8_t> scratch;
    const Impl::MonoGlyph glyph = impl_->monoGlyph(*drawn, scratch);
    if (glyph.top != nullptr) {
        box = SetBitBounds(glyph);
    }
    ForEachStroke(impl_->font, face, [&](const Stroke& stroke) {
        UniteRect(box, 0, stroke.top, advance, stroke.thickness);
    });
    return true;
}

int FreeTypeRasteriser::textWidth(std::string_view text, const FontSpec& font) {
    const std::shared_ptr<SizedFace> face = impl_->faceFor(font);
    int width = 0;
    for (const char ch : text) {
        width += face->advance(static_cast<unsigned char>(ch));
    }
    return width;
}

int FreeTypeRasteriser::textHeight(std::string_view /*text*/, const FontSpec& font) {
    // The cell height of the font, whatever the characters.
    return impl_->faceFor(font)->cellHeight();
}

int FreeTypeRasteriser::surfaceWidth() const {
    return impl_->madeSurface ? impl_->madeSurface->width() : impl_->surfaceWidth;
}

int FreeTypeRasteriser::surfaceHeight() const {
    return impl_->madeSurface ? impl_->madeSurface->height() : impl_->surfaceHeight;
}

Rgb FreeTypeRasteriser::pixel(int x, int y) const {
    return impl_->surface().pixel(x, y);
}

const std::uint8_t* FreeTypeRasteriser::pixels() const {
    return impl_->surface().data();
}

ResolvedFont FreeTypeRasteriser::resolvedFont() const {
    const SizedFace& face = impl_->currentFace();
    return {face.choice(), face.em(), face.ascent(), face.descent()};
}

} // namespace zw
