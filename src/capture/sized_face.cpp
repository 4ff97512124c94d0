#include "capture/sized_face.h"

#include "capture/face_choice.h"
#include "capture/face_facts.h"
#include "capture/font_sizes.h"
#include "capture/freetype_reason.h"
#include "capture/rasteriser.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace zw {

namespace {

// The slant of a synthesised italic, tan(12 degrees) in 16.16, as FreeType's own
// FT_GlyphSlot_Oblique uses.
constexpr FT_Fixed kObliqueShear = 0x0366A;

// How many fonts a file holds: one, or those of a collection.
FT_Long FaceCount(FT_Library library, const FontFileBytes& file) {
    FT_Face probe = nullptr;
    if (FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), -1, &probe) !=
        0) {
        return 0;
    }
    const FT_Long faces = probe->num_faces;
    FT_Done_Face(probe);
    return faces;
}

// Where a font file lies: a relative name within the folder given, if one is; the file's
// bytes stay as given, whatever the system's narrow encoding.
std::string InFolder(const std::string& folder, const std::string& file) {
    if (folder.empty() || std::filesystem::path(file).is_absolute()) {
        return file;
    }
    return folder + "/" + file;
}

// The first face of a collection other than `broken` that opens, if any; a header that
// claims thousands of faces is not tried to its end.
std::optional<FT_Long> ReadableFace(FT_Library library, const FontFileBytes& file, FT_Long faces,
                                    FT_Long broken) {
    constexpr FT_Long kFacesTried = 64;
    for (FT_Long index = 0; index < std::min(faces, kFacesTried); ++index) {
        FT_Face probe = nullptr;
        if (index != broken &&
            FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), index,
                               &probe) == 0) {
            FT_Done_Face(probe);
            return index;
        }
    }
    return std::nullopt;
}

// Whether some character map of the face leads to a glyph. A face without glyphs, or
// whose maps name none (a BDF font of no characters), has nothing to draw.
bool HasCharacters(FT_Face face) {
    if (face->num_glyphs == 0) {
        return false;
    }
    const FT_CharMap current = face->charmap;
    bool any = false;
    for (FT_Int i = 0; i < face->num_charmaps && !any; ++i) {
        FT_UInt glyph = 0;
        if (FT_Set_Charmap(face, face->charmaps[i]) == 0) {
            FT_Get_First_Char(face, &glyph);
        }
        any = glyph != 0;
    }
    if (current != nullptr) {
        FT_Set_Charmap(face, current);
    } else {
        face->charmap = nullptr; // FT_Set_Charmap takes no null map
    }
    return any;
}

// The auto-hinter is aimed at monochrome as the font's own hinting is; an unhinted
// outline keeps its shape at any target, and is rendered monochrome all the same.
FT_Int32 LoadFlags(FontSpec::Hinting hinting) {
    switch (hinting) {
    case FontSpec::Hinting::Auto:
        return FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT;
    case FontSpec::Hinting::None:
        return FT_LOAD_NO_HINTING;
    case FontSpec::Hinting::Font:
        break;
    }
    return FT_LOAD_TARGET_MONO;
}
// The font's own hinting runs its instructions in FreeType's interpreter, which computes
// in a C `long`. On a glyph thrown far off its place (a damaged font) its products outgrow
// a 32-bit long (WebAssembly, Windows), and the glyph comes out otherwise than on the
// 64-bit desktop. No sound glyph reaches 8 em from its origin; such a one is drawn as its
// outline stands, unhinted, on every front.
bool FarOffItsOrigin(const FT_Outline& outline, int em) {
    const std::int64_t reach = std::int64_t{8} * em * 64;
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    return box.xMin < -reach || box.yMin < -reach || box.xMax > reach || box.yMax > reach;
}
// FreeType's monochrome rasteriser draws at high precision where the font's loader asks
// for it (TrueType and CFF below 24 pixels per em), and there multiplies a segment's
// extent by 2^18 in a C `long`. Where a long has 32 bits (WebAssembly, Windows) an
// outline 128 pixels or more across overflows it, and comes out otherwise than on the
// 64-bit desktop. No sound glyph is that large at such a size; a damaged one is drawn
// at the normal precision, whose products stay within 32 bits at any size FreeType
// draws, so that every front draws it alike.
void DrawAlikeOnEveryPlatform(FT_Outline& outline) {
    constexpr std::int64_t kHighPrecisionExtent = 128 * 64;
    if ((outline.flags & FT_OUTLINE_HIGH_PRECISION) == 0) {
        return;
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    if (std::int64_t{box.xMax} - box.xMin >= kHighPrecisionExtent ||
        std::int64_t{box.yMax} - box.yMin >= kHighPrecisionExtent) {
        outline.flags &= ~FT_OUTLINE_HIGH_PRECISION;
    }
}

} // namespace

SizedFace::SizedFace(FT_Library library, const FontSpec& font, const std::string& fileFolder)
    : font_(font) {
    em_ = EmPixels(font);
    if (em_ < 1) {
        throw CaptureError("Die Schriftgröße " + SizeText(font) + " ist zu klein.");
    }
    // fontconfig would hand over its best match for any name, drawn under the name asked
    // for; neither the window nor a build may silently get another font.
    if (font.file.empty() && !IsFamilyInstalled(font.family)) {
        throw CaptureError("Die Schriftfamilie \"" + font.family + "\" ist nicht installiert.");
    }
    choice_ =
        font.file.empty() ? ChooseFace(font) : FaceChoice{font.file, font.faceIndex, false, false};

    file_ = FontFileBytes::Read(InFolder(fileFolder, choice_.file));
    FT_Face face = nullptr;
    const FT_Error opened = FT_New_Memory_Face(
        library, file_->data(), static_cast<FT_Long>(file_->size()), choice_.index, &face);
    face_.reset(opened == 0 ? face : nullptr);
    if (file_->sfntTablesCutOff(choice_.index)) {
        throw CaptureError(
            "Die Schriftdatei \"" + choice_.file +
            "\" ist abgeschnitten: ihre Tabellen reichen über das Dateiende hinaus.");
    }
    if (opened != 0) {
        // A collection whose header names a face its bytes do not hold, or hold damaged:
        // the file itself is a font, and its other faces read.
        const FT_Long faces = FaceCount(library, *file_);
        if (faces > 1 && choice_.index < faces) {
            if (const std::optional<FT_Long> readable =
                    ReadableFace(library, *file_, faces, choice_.index)) {
                throw CaptureError(
                    "Die Schriftdatei \"" + choice_.file + "\" nennt " + std::to_string(faces) +
                    " Schriften, doch die Nummer " + std::to_string(choice_.index) +
                    " ist beschädigt oder fehlt: " + FreeTypeReason(opened) + "; die Nummer " +
                    std::to_string(*readable) + " lässt sich lesen.");
            }
        }
    }
    if (FT_ERROR_BASE(opened) == FT_Err_Unknown_File_Format) {
        throw CaptureError("Die Datei \"" + choice_.file +
                           "\" ist in keinem Schriftformat, das Zeichenwerk liest (TrueType, "
                           "OpenType, WOFF, WOFF2, Type 1, BDF, PCF, FON).");
    }
    // A read past the end: the file is shorter than the header of the format tried.
    if (FT_ERROR_BASE(opened) >= FT_Err_Cannot_Open_Stream &&
        FT_ERROR_BASE(opened) <= FT_Err_Invalid_Frame_Read) {
        throw CaptureError("Die Datei \"" + choice_.file +
                           "\" ist zu kurz für ein Schriftformat: abgeschnitten oder keine "
                           "Schriftdatei.");
    }
    if (opened != 0 && !font.file.empty() && font.faceIndex > 0) {
        const FT_Long faces = FaceCount(library, *file_);
        if (font.faceIndex >= faces) {
            throw CaptureError("Die Schriftdatei \"" + choice_.file +
                               "\" hat keine Schrift Nummer " + std::to_string(font.faceIndex) +
                               ", nur " +
                               (faces == 1 ? std::string("die Nummer 0")
                                           : "die Nummern 0 bis " + std::to_string(faces - 1)) +
                               ".");
        }
    }
    if (opened != 0) {
        throw CaptureError(
            "Die Schriftdatei \"" + choice_.file +
            "\" ist beschädigt und lässt sich nicht lesen: " + FreeTypeReason(opened) + ".");
    }
    // Every code would be drawn as nothing, or fail to load. FreeType opens an sfnt
    // without its table of the glyph count as one of no glyphs.
    FT_ULong maxpLength = 0;
    if (face->num_glyphs == 0 && FT_IS_SFNT(face) &&
        FT_Load_Sfnt_Table(face, TTAG_maxp, 0, nullptr, &maxpLength) != 0) {
        throw CaptureError("Die Schriftdatei \"" + choice_.file +
                           "\" ist beschädigt und lässt sich nicht lesen: die Tabelle "
                           "„maxp“ (Zahl der Glyphen) fehlt.");
    }
    if (!HasCharacters(face)) {
        throw CaptureError("Die Schriftdatei \"" + choice_.file +
                           "\" ist leer: sie enthält kein einziges Zeichen.");
    }

    if (!font.file.empty()) {
        const FaceStyle own = StyleOf(face);
        choice_.syntheticBold = font.bold && !own.bold;
        choice_.syntheticItalic = font.italic && !own.italic;
    }
    // A symbol font carries only a symbol map, reached through the private-use area.
    if (!face->charmap && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0) {
        symbolCharmap_ = true;
    }
    // A Windows bitmap font (.fon, .fnt) has one map, of the bytes of its own character
    // set, which FreeType does not select: its codes are reached as those bytes.
    if (!face->charmap && face->num_charmaps == 1 &&
        face->charmaps[0]->encoding == FT_ENCODING_NONE &&
        FT_Set_Charmap(face, face->charmaps[0]) == 0) {
        byteCharmap_ = true;
    }

    if (FT_IS_SCALABLE(face)) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em_)) != 0) {
            throw CaptureError("Die Schrift \"" + FontName(font) + "\" lässt sich nicht in " +
                               SizeText(font) + " setzen.");
        }
    } else {
        selectStrike();
    }

    const FT_Size_Metrics& metrics = face->size->metrics;
    ascent_ = RoundPixels(metrics.ascender);
    descent_ = RoundPixels(-metrics.descender);
    if (choice_.syntheticBold) {
        // A desktop's simulated bold overstrikes by at least one pixel; larger sizes
        // get a proportional stroke, in whole pixels so the advance stays whole.
        const FT_Pos strength = FT_MulFix(face->units_per_EM, metrics.y_scale) / 24;
        boldStrength_ = std::max<FT_Pos>(64, (strength + 32) & ~63);
    }
    measureStrokes();
    advances_.fill(-1);
}

// A bitmap face has glyphs only in the sizes of its strikes, and no outline to embolden
// or slant; another strike or the plain face would give another font than the one
// asked for.
void SizedFace::selectStrike() {
    const FT_Face face = face_.get();
    FontSizes drawn;
    drawn.bitmap = true;
    drawn.lacksBold = choice_.syntheticBold;
    drawn.lacksItalic = choice_.syntheticItalic;
    if (!drawn.lacksBold && !drawn.lacksItalic) {
        drawn.strikes = StrikesOf(face);
    }
    std::string why = SizeRefusal(font_, drawn);
    if (!why.empty()) {
        // A family keeps its other sizes and styles in other files than the one found.
        if (font_.file.empty()) {
            const std::string family = SizeRefusal(font_, SizesOf(font_));
            why = family.empty() ? why : family;
        }
        throw CaptureError(why);
    }
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        if (RoundPixels(face->available_sizes[i].y_ppem) == em_ && FT_Select_Size(face, i) == 0) {
            return;
        }
    }
    throw CaptureError("Die Schrift \"" + FontName(font_) + "\" lässt sich nicht in " +
                       SizeText(font_) + " setzen.");
}

void SizedFace::measureStrokes() {
    const FT_Face face = face_.get();
    const FT_Fixed yScale = face->size->metrics.y_scale;
    const bool scalable = FT_IS_SCALABLE(face);

    // FreeType gives the underline's centre (from the post table) in font units.
    if (scalable && face->underline_thickness > 0) {
        underline_.thickness =
            std::max(1, RoundPixels(FT_MulFix(face->underline_thickness, yScale)));
        const FT_Pos centreBelow = FT_MulFix(-face->underline_position, yScale);
        underline_.top = ascent_ + RoundPixels(centreBelow - underline_.thickness * 32);
    } else {
        underline_.thickness = std::max(1, em_ / 14);
        underline_.top = ascent_ + descent_ / 2;
    }

    // OS/2 gives the top of the strike-out stroke above the baseline.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (scalable && os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        strikeOut_.thickness = std::max(1, RoundPixels(FT_MulFix(os2->yStrikeoutSize, yScale)));
        strikeOut_.top = ascent_ - RoundPixels(FT_MulFix(os2->yStrikeoutPosition, yScale));
    } else {
        strikeOut_.thickness = underline_.thickness;
        strikeOut_.top = ascent_ - static_cast<int>(std::lround(em_ * 0.3));
    }

    // Both lines belong to the character cell, so they are kept inside it.
    for (Stroke* stroke : {&underline_, &strikeOut_}) {
        stroke->thickness = std::min(stroke->thickness, cellHeight());
        stroke->top = std::clamp(stroke->top, 0, cellHeight() - stroke->thickness);
    }
}

FT_UInt SizedFace::glyphIndex(unsigned char code) const {
    if (byteCharmap_) {
        return FT_Get_Char_Index(face_.get(), code);
    }
    if (symbolCharmap_) {
        const FT_UInt index = FT_Get_Char_Index(face_.get(), 0xF000u + code);
        return index != 0 ? index : FT_Get_Char_Index(face_.get(), code);
    }
    // A character the face lacks gives index 0, the face's .notdef, as a desktop draws it;
    // so does a code the code page leaves undefined.
    const std::optional<char32_t> codePoint = CodePage::of(font_.charset).toUnicode(code);
    return codePoint ? FT_Get_Char_Index(face_.get(), *codePoint) : 0;
}

FT_UInt SizedFace::characterIndex(char32_t character) const {
    if (byteCharmap_) {
        // A bitmap font of bytes reaches a character only through its own code page.
        const std::optional<unsigned char> byte =
            CodePage::of(font_.charset).fromUnicode(character);
        return byte ? FT_Get_Char_Index(face_.get(), *byte) : 0;
    }
    if (symbolCharmap_ && character < 0x100) {
        const FT_UInt index = FT_Get_Char_Index(face_.get(), 0xF000u + character);
        if (index != 0) {
            return index;
        }
    }
    return FT_Get_Char_Index(face_.get(), character);
}

int SizedFace::load(unsigned char code) {
    const int pixels = loadIndex(glyphIndex(code), std::to_string(code));
    advances_[code] = pixels;
    return pixels;
}

int SizedFace::loadIndex(FT_UInt index, const std::string& what) {
    FT_Int32 flags = LoadFlags(font_.hinting);
    if (choice_.syntheticBold || choice_.syntheticItalic) {
        flags |= FT_LOAD_NO_BITMAP; // the synthesis works on the outline
    }
    const FT_Face face = face_.get();
    const auto unloadable = [&](FT_Error error) {
        return CaptureError("Das Zeichen " + what + " der Schrift \"" + FontName(font_) +
                            "\" lässt sich nicht laden: " + FreeTypeReason(error) + ".");
    };
    if (const FT_Error error = FT_Load_Glyph(face, index, flags); error != 0) {
        index = 0;
        if (FT_Load_Glyph(face, index, flags) != 0) {
            throw unloadable(error);
        }
    }
    const FT_GlyphSlot slot = face->glyph;
    if (font_.hinting == FontSpec::Hinting::Font && slot->format == FT_GLYPH_FORMAT_OUTLINE &&
        FarOffItsOrigin(slot->outline, em_)) {
        const FT_Int32 unhinted = LoadFlags(FontSpec::Hinting::None) | (flags & FT_LOAD_NO_BITMAP);
        if (const FT_Error error = FT_Load_Glyph(face, index, unhinted); error != 0) {
            throw unloadable(error);
        }
    }
    FT_Pos advance = slot->advance.x;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (choice_.syntheticBold) {
            // FreeType keeps the left edges and moves the right ones by the strength, so
            // the glyph grows to the right as with an overstrike, and its advance with it.
            FT_Outline_EmboldenXY(&slot->outline, boldStrength_, 0);
            advance += boldStrength_;
        }
        if (choice_.syntheticItalic) {
            FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        DrawAlikeOnEveryPlatform(slot->outline);
    }
    return RoundPixels(advance);
}

int SizedFace::advance(unsigned char code) {
    return advances_[code] >= 0 ? advances_[code] : load(code);
}

void SizedFace::renderSlot(const std::string& what) {
    const FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
        if (const FT_Error error = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO); error != 0) {
            throw CaptureError("Das Zeichen " + what + " der Schrift \"" + FontName(font_) +
                               "\" lässt sich nicht zeichnen: " + FreeTypeReason(error) + ".");
        }
    }
}

int SizedFace::render(unsigned char code) {
    const int pixels = load(code);
    renderSlot(std::to_string(code));
    return pixels;
}

int SizedFace::renderCharacter(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    const int pixels = loadIndex(characterIndex(character), name);
    renderSlot(name);
    return pixels;
}

} // namespace zw
