// The font search on Windows: families, their faces and sizes as DirectWrite and the
// registry's font list know them (windows_fonts.h), chosen as fontconfig chooses on
// Linux: the face of the weight and slant asked for, and whatever the family lacks
// synthesised.
#include "capture/face_choice.h"
#include "capture/family_sizes.h"
#include "capture/installed_fonts.h"
#include "capture/rasteriser.h"
#include "capture/windows_fonts.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zw {

namespace {

// From semi-bold on a face counts as bold, as fontconfig's match takes it.
constexpr int kSemiBold = 600;

std::vector<const WindowsFace*> FacesOf(const std::string& family) {
    std::vector<const WindowsFace*> faces;
    for (const WindowsFace& face : WindowsFaces()) {
        if (SameFamilyName(face.family, family)) {
            faces.push_back(&face);
        }
    }
    return faces;
}

// The face nearest to what is asked: the slant first, then the usual width, the weight
// and, for a bitmap face, the strike nearest the em height.
const WindowsFace* NearestFace(const std::vector<const WindowsFace*>& faces, const FontSpec& font) {
    const int weight = font.bold ? 700 : 400;
    const int em = EmPixels(font);
    const WindowsFace* best = nullptr;
    long bestScore = std::numeric_limits<long>::max();
    for (const WindowsFace* face : faces) {
        long score = (face->italic != font.italic ? 1000000L : 0L) +
                     (face->condensed ? 100000L : 0L) + std::abs(face->weight - weight) * 100L;
        if (!face->strikes.empty()) {
            int nearest = std::numeric_limits<int>::max();
            for (const int strike : face->strikes) {
                nearest = std::min(nearest, std::abs(strike - em));
            }
            score += std::min(nearest, 99);
        }
        if (score < bestScore) {
            best = face;
            bestScore = score;
        }
    }
    return best;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) < lower(y);
    });
}

} // namespace

bool IsFamilyInstalled(const std::string& family) {
    return !family.empty() && !FacesOf(family).empty();
}

FaceChoice ChooseFace(const FontSpec& font) {
    const std::vector<const WindowsFace*> faces = FacesOf(font.family);
    if (faces.empty()) {
        throw CaptureError("Für die Schrift \"" + font.family +
                           "\" wurde keine Schriftdatei gefunden.");
    }
    const bool outlines =
        std::any_of(faces.begin(), faces.end(), [](const WindowsFace* f) { return f->scalable; });
    if (outlines) {
        // Windows' own choice, as every Windows program makes it.
        if (const std::optional<WindowsMatch> match =
                DirectWriteMatch(faces.front()->family, font.bold, font.italic)) {
            FaceChoice choice;
            choice.file = match->face.file;
            choice.index = match->face.index;
            choice.syntheticBold =
                font.bold && (match->simulatedBold || match->face.weight < kSemiBold);
            choice.syntheticItalic = font.italic && (match->simulatedItalic || !match->face.italic);
            return choice;
        }
    }
    const WindowsFace* face = NearestFace(faces, font);
    FaceChoice choice;
    choice.file = face->file;
    choice.index = face->index;
    choice.syntheticBold = font.bold && face->weight < kSemiBold;
    choice.syntheticItalic = font.italic && !face->italic;
    return choice;
}

std::vector<std::string> InstalledFamilies() {
    std::vector<std::string> families;
    for (const WindowsFace& face : WindowsFaces()) {
        families.push_back(face.family);
    }
    std::sort(families.begin(), families.end(), LessIgnoringCase);
    families.erase(std::unique(families.begin(), families.end(),
                               [](const std::string& a, const std::string& b) {
                                   return !LessIgnoringCase(a, b) && !LessIgnoringCase(b, a);
                               }),
                   families.end());
    return families;
}

std::string StartFamily(const std::string& preferred) {
    if (IsFamilyInstalled(preferred)) {
        return preferred;
    }
    // Windows' counterpart of fontconfig's "sans-serif": the font of its messages.
    if (const std::string system = SystemMessageFamily(); IsFamilyInstalled(system)) {
        return FacesOf(system).front()->family;
    }
    const std::vector<std::string> families = InstalledFamilies();
    return families.empty() ? std::string() : families.front();
}

// A face counts as bold or italic as the match would take it: from semi-bold on, and
// any slant but upright.
FontSizes FamilySizes(const FontSpec& font) {
    if (font.family.empty()) {
        return {};
    }
    const std::vector<const WindowsFace*> faces = FacesOf(font.family);
    if (faces.empty()) {
        return {};
    }
    std::vector<BitmapFace> bitmapFaces;
    for (const WindowsFace* face : faces) {
        if (face->scalable) {
            return {};
        }
        bitmapFaces.push_back({face->weight >= kSemiBold, face->italic, face->strikes});
    }
    return BitmapFamilySizes(font, bitmapFaces);
}

} // namespace zw
