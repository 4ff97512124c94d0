#include "font/text_layout.h"

#include <algorithm>

namespace zw {

namespace {

// The columns of a glyph that are drawn: all of them in a fixed font; in a TT font
// those from the first to the last column with ink, or all of them for a glyph
// without ink, which would otherwise vanish.
struct Columns {
    int first = 0;
    int count = 0;
};

Columns DrawnColumns(const BascomFont& font, const InkGrid& glyph) {
    if (font.spacing == 0) {
        return {0, font.width};
    }
    int first = font.width;
    int last = -1;
    for (int c = 0; c < font.width; ++c) {
        if (glyph.colHasInk(c)) {
            first = std::min(first, c);
            last = c;
        }
    }
    if (last < 0) {
        return {0, font.width};
    }
    return {first, last - first + 1};
}

struct Piece {
    int code;
    Columns columns;
};

// The pieces of one line and its width in pixels.
std::vector<Piece> PiecesOf(const BascomFont& font, const std::string& line, int& width) {
    std::vector<Piece> pieces;
    pieces.reserve(line.size());
    width = 0;
    for (const char ch : line) {
        const int code = static_cast<unsigned char>(ch);
        const Columns columns =
            font.holds(code) ? DrawnColumns(font, font.glyph(code)) : Columns{0, font.width};
        if (!pieces.empty()) {
            width += font.spacing;
        }
        width += columns.count;
        pieces.push_back({code, columns});
    }
    return pieces;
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

LaidOutText LayOutText(const BascomFont& font, const std::vector<std::string>& lines) {
    const int lineHeight = 8 * font.bands;
    std::vector<std::vector<Piece>> laidOut;
    laidOut.reserve(lines.size());
    LaidOutText text;
    for (const std::string& line : lines) {
        int width = 0;
        laidOut.push_back(PiecesOf(font, line, width));
        text.width = std::max(text.width, width);
    }
    text.height = static_cast<int>(lines.size()) * lineHeight;
    text.ink = InkGrid(text.width, text.height);

    int top = 0;
    for (const std::vector<Piece>& pieces : laidOut) {
        int left = 0;
        for (const Piece& piece : pieces) {
            if (&piece != &pieces.front()) {
                left += font.spacing;
            }
            if (!font.holds(piece.code)) {
                DrawHollowBox(text.ink, left, top, piece.columns.count, lineHeight);
                if (std::find(text.missingCodes.begin(), text.missingCodes.end(), piece.code) ==
                    text.missingCodes.end()) {
                    text.missingCodes.push_back(piece.code);
                }
            } else {
                const InkGrid& glyph = font.glyph(piece.code);
                for (int r = 0; r < lineHeight; ++r) {
                    for (int c = 0; c < piece.columns.count; ++c) {
                        if (glyph.ink(piece.columns.first + c, r)) {
                            text.ink.set(left + c, top + r);
                        }
                    }
                }
            }
            left += piece.columns.count;
        }
        top += lineHeight;
    }
    return text;
}

} // namespace zw
