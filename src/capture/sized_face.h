#pragma once
// One face of one font file at one pixel size, as FreeType draws it: the file's bytes,
// the sized face, the styles it has to synthesise (bold, italic), its strokes (underline,
// strike-out) and the glyphs it loads and renders. The rasteriser keeps a few of them.

#include "capture/face_choice.h"
#include "capture/font_file_bytes.h"
#include "capture/font_spec.h"
#include "capture/freetype_handles.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace zw {

struct Stroke {
    int top = 0;
    int thickness = 1;
};

// One face of one font file at one pixel size, with the styles it has to synthesise.
class SizedFace {
  public:
    // A relative font file is read from `fileFolder` (empty: the current folder).
    SizedFace(FT_Library library, const FontSpec& font, const std::string& fileFolder);

    const FontSpec& font() const { return font_; }
    const FaceChoice& choice() const { return choice_; }
    std::string familyName() const {
        return face_->family_name != nullptr ? face_->family_name : font_.family;
    }
    std::string styleName() const {
        return face_->style_name != nullptr ? face_->style_name : std::string();
    }
    int em() const { return em_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int cellHeight() const { return std::max(ascent_ + descent_, 1); }
    const Stroke& underline() const { return underline_; }
    const Stroke& strikeOut() const { return strikeOut_; }

    // The hinted advance of a code in whole pixels, synthetic bold included.
    int advance(unsigned char code);
    // Leaves the code's glyph rendered in the face's slot; returns its advance.
    int render(unsigned char code);
    FT_GlyphSlot slot() const { return face_->glyph; }

    bool hasGlyph(unsigned char code) const { return glyphIndex(code) != 0; }

    // The same for a Unicode character whatever the code page: one the run puts on a
    // code of its own (CodeMap). Not kept among the advances of the codes.
    int renderCharacter(char32_t character);
    bool hasCharacter(char32_t character) const { return characterIndex(character) != 0; }

  private:
    FT_UInt glyphIndex(unsigned char code) const;
    FT_UInt characterIndex(char32_t character) const;
    int load(unsigned char code);
    // Loads glyph `index` into the slot (`what` names it in a message); its advance.
    int loadIndex(FT_UInt index, const std::string& what);
    void renderSlot(const std::string& what);
    void selectStrike();
    void measureStrokes();

    FontSpec font_;
    FaceChoice choice_;
    // Declared before the face, which reads from it until it is released.
    std::shared_ptr<const FontFileBytes> file_;
    FtFacePtr face_;
    bool symbolCharmap_ = false;
    bool byteCharmap_ = false;
    int em_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    FT_Pos boldStrength_ = 0;
    Stroke underline_;
    Stroke strikeOut_;
    // The fit measures "W" and "%" for every character; -1 until first loaded.
    std::array<int, 256> advances_{};
};

} // namespace zw
