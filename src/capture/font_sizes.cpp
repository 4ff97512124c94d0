#include "capture/font_sizes.h"

#include "capture/face_facts.h"
#include "capture/family_sizes.h"
#include "capture/font_file_bytes.h"
#include "capture/rasteriser.h"

#include <algorithm>
#include <cmath>

namespace zw {

namespace {

// "12", "12 und 14", "12, 14 und 16".
std::string GermanList(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            text += i + 1 == items.size() ? " und " : ", ";
        }
        text += items[i];
    }
    return text;
}

// The point size that gives an em height, if a whole one up to the largest the
// command line takes does.
int PointsFor(int pixels) {
    for (int points = 1; points <= kMaxPointSize; ++points) {
        if (PixelEmHeight(points) == pixels) {
            return points;
        }
    }
    return 0;
}

std::string PixelList(const std::vector<int>& pixels) {
    std::vector<std::string> items;
    for (const int size : pixels) {
        items.push_back(std::to_string(size));
    }
    return GermanList(items) + " Pixel";
}

// "9 Punkt (12 Pixel) und 12 Punkt (16 Pixel), als Pixelgröße auch in 14 Pixel": a
// strike that no whole point size gives is named for the pixel size that reaches it.
std::string PointList(const std::vector<int>& pixels) {
    std::vector<std::string> reachable;
    std::vector<int> unreachable;
    for (const int size : pixels) {
        if (const int points = PointsFor(size); points > 0) {
            reachable.push_back(std::to_string(points) + " Punkt (" + std::to_string(size) +
                                " Pixel)");
        } else {
            unreachable.push_back(size);
        }
    }
    if (reachable.empty()) {
        return "nur als Pixelgröße in " + PixelList(unreachable);
    }
    std::string text = "nur in " + GermanList(reachable);
    if (!unreachable.empty()) {
        text += ", als Pixelgröße auch in " + PixelList(unreachable);
    }
    return text;
}

std::string StyleWords(bool bold, bool italic) {
    if (bold && italic) {
        return "fett und kursiv";
    }
    return bold ? "fett" : "kursiv";
}

FontSizes FileSizes(const FontSpec& font) {
    const FtLibraryPtr library = StartFreeType();
    const std::shared_ptr<const FontFileBytes> file = FontFileBytes::Read(font.file);
    FT_Face opened = nullptr;
    // A file FreeType cannot open is explained when it is drawn; here it restricts no size.
    if (FT_New_Memory_Face(library.get(), file->data(), static_cast<FT_Long>(file->size()),
                           font.faceIndex, &opened) != 0) {
        return {};
    }
    const FtFacePtr face(opened);
    if (FT_IS_SCALABLE(face.get())) {
        return {};
    }
    const FaceStyle own = StyleOf(face.get());
    FontSizes sizes;
    sizes.bitmap = true;
    sizes.lacksBold = font.bold && !own.bold;
    sizes.lacksItalic = font.italic && !own.italic;
    if (!sizes.lacksBold && !sizes.lacksItalic) {
        sizes.strikes = StrikesOf(face.get());
    }
    return sizes;
}

} // namespace

FontSizes BitmapFamilySizes(const FontSpec& font, const std::vector<BitmapFace>& faces) {
    FontSizes sizes;
    sizes.bitmap = true;
    bool anyBold = false;
    bool anyItalic = false;
    for (const BitmapFace& face : faces) {
        anyBold = anyBold || face.bold;
        anyItalic = anyItalic || face.italic;
        if ((font.bold && !face.bold) || (font.italic && !face.italic)) {
            continue;
        }
        sizes.strikes.insert(sizes.strikes.end(), face.strikes.begin(), face.strikes.end());
    }
    std::sort(sizes.strikes.begin(), sizes.strikes.end());
    sizes.strikes.erase(std::unique(sizes.strikes.begin(), sizes.strikes.end()),
                        sizes.strikes.end());
    if (sizes.strikes.empty()) {
        // Bold faces and italic faces, but none that is both, lack the two together.
        sizes.lacksBold = font.bold && (!anyBold || (font.italic && anyItalic));
        sizes.lacksItalic = font.italic && (!anyItalic || (font.bold && anyBold));
        sizes.stylesApart = font.bold && font.italic && anyBold && anyItalic;
    }
    return sizes;
}

FontSizes SizesOf(const FontSpec& font) {
    return font.file.empty() ? FamilySizes(font) : FileSizes(font);
}

std::string SizeRefusal(const FontSpec& font, const FontSizes& sizes) {
    if (!sizes.bitmap) {
        return {};
    }
    const std::string name = "\"" + FontName(font) + "\"";
    if (sizes.stylesApart) {
        return "Die Bitmap-Schrift " + name +
               " hat fette und kursive Schnitte, aber keinen, der fett und kursiv zugleich ist, "
               "und eine Bitmap-Schrift wird nicht künstlich fett oder kursiv gezeichnet.";
    }
    if (sizes.lacksBold || sizes.lacksItalic) {
        const std::string styles = StyleWords(sizes.lacksBold, sizes.lacksItalic);
        return "Die Bitmap-Schrift " + name + " ist nicht " + styles +
               ", und eine Bitmap-Schrift wird nicht künstlich " + styles + " gezeichnet.";
    }
    const int em = EmPixels(font);
    if (std::find(sizes.strikes.begin(), sizes.strikes.end(), em) != sizes.strikes.end()) {
        return {};
    }
    const bool inPixels = font.pixelSize > 0;
    const std::string asked =
        inPixels ? SizeText(font) : SizeText(font) + " (" + std::to_string(em) + " Pixel)";
    if (sizes.strikes.empty()) {
        return "Die Schrift " + name + " lässt sich nicht in " + asked + " setzen.";
    }
    const std::string style =
        font.bold || font.italic ? StyleWords(font.bold, font.italic) + " " : std::string();
    // A strike that neither a pixel size nor a point size reaches is left out of the
    // sizes offered; FreeType gives a huge one as 32767 pixels, whatever the file says.
    std::vector<int> settable;
    std::vector<int> inPixelSizes;
    for (const int size : sizes.strikes) {
        if (size <= kMaxPixelSize || PointsFor(size) > 0) {
            settable.push_back(size);
        }
        if (size <= kMaxPixelSize) {
            inPixelSizes.push_back(size);
        }
    }
    const std::string tooLargeForUs =
        "zu groß für dieses Programm, das höchstens " + std::to_string(kMaxPixelSize) +
        " Pixel oder " + std::to_string(kMaxPointSize) + " Punkt (" +
        std::to_string(PixelEmHeight(kMaxPointSize)) + " Pixel) setzt";
    const std::string over = " über " + std::to_string(kMaxPixelSize) + " Pixel";
    if (settable.empty()) {
        return "Die Bitmap-Schrift " + name + " gibt es " + style + "nur in " +
               (sizes.strikes.size() == 1 ? "einer Größe" : "Größen") + over + ", " +
               tooLargeForUs + ".";
    }
    std::string tooLarge;
    if (settable.size() == sizes.strikes.size() - 1) {
        tooLarge = "; ihre Größe" + over + " ist " + tooLargeForUs;
    } else if (settable.size() < sizes.strikes.size()) {
        tooLarge = "; ihre Größen" + over + " sind " + tooLargeForUs;
    }
    // In pixels, a strike past the largest pixel size is named by the point size that
    // reaches it.
    std::string offered;
    if (!inPixels) {
        offered = PointList(settable);
    } else if (inPixelSizes.size() == settable.size()) {
        offered = "nur in " + PixelList(settable);
    } else {
        std::vector<std::string> byPoints;
        for (const int size : settable) {
            if (size > kMaxPixelSize) {
                byPoints.push_back(std::to_string(PointsFor(size)) + " Punkt (" +
                                   std::to_string(size) + " Pixel)");
            }
        }
        offered = (inPixelSizes.empty()
                       ? "nur als Punktgröße in "
                       : "nur in " + PixelList(inPixelSizes) + ", als Punktgröße auch in ") +
                  GermanList(byPoints);
    }
    return "Die Bitmap-Schrift " + name + " gibt es " + style + "nicht in " + asked + ", " +
           offered + tooLarge + ".";
}

} // namespace zw
