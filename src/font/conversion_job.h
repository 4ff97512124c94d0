#pragma once
// One font made into a BASCOM AVR font, in the steps a user takes: the font, the run's
// settings, "Start" (the overlay of the range and its blank edges), the guarded edits of
// the overlay's rows and columns, and the conversion to the font and its text, with its
// warnings. The window drives it step by step; the command line and the web page through
// the run entry (font_run.h), which puts the steps together for them.

#include "capture/glyph_cache.h"
#include "capture/glyph_capture.h"
#include "font/bascom_font.h"
#include "font/edge_edits.h"
#include "font/run_settings.h"
#include "model/blank_edges.h"
#include "model/code_page.h"
#include "model/font_text.h"
#include "model/ink_grid.h"
#include "model/layout_edits.h"
#include "model/user_error.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// A step the job cannot take as things are; what() is a German sentence in UTF-8.
class JobError : public UserError {
  public:
    using UserError::UserError;
};

// One character of a run, as an observer sees it.
// The grids of a step last only for the observer's call: keep a copy, not a reference.
struct RunStep {
    int code;
    int drawnCode; // the code itself, or 32 for a code drawn as the space
    const InkGrid& glyph;
    // "Start": the overlay so far. The conversion: the character before the edge edits
    // are repeated on it (the glyph itself when there are none to repeat).
    const InkGrid& working;
};

struct RunObserver {
    // "Start": the glyph cell of the run, settled before its first character; with the
    // cell by ink it depends on the range, so it may differ from the font's.
    std::function<void(const GlyphCell& cell)> cellSettled;
    // After each character; the window shows it and lets its event loop run here.
    std::function<void(const RunStep&)> afterCharacter;
    // The conversion repeated edge edits on a character and carried out at least one.
    std::function<void(const InkGrid& working, bool rowsEdited, bool colsEdited)> afterEdits;
    // The ink guard refused a repeated edge edit; the run goes on once this returns.
    std::function<void(const InkGrid& working)> editRefused;
};

// What became of an edit of the overlay.
enum class EditOutcome {
    Done,
    InkInTheWay, // the line holds ink, or the blank line would split it
    // A blank line between lines with ink: the conversion repeats only what changes the
    // blank margins, so it could not repeat this edit on the characters.
    NotAtTheEdge,
    NoOverlay, // before "Start"
    // A blank line more would make the cell larger than a font text's header can say
    // (kMaxGlyphSide rows or columns).
    TooLarge,
};

struct RunWarning {
    enum class Kind {
        CutInk,            // the conversion: ink beyond the header's cell is left out
        SizeFieldOverflow, // the header's size field cannot hold bands x width
        MissingGlyph,      // the font has no glyph for a character of the code page
        CutAtCell,         // "Start": ink beyond the glyph cell is lost
        // The code page puts no printable character at these codes (undefined, or a
        // control code) and the font draws its missing-glyph box there. A fact of the
        // code page, not a fault of the font or of the run.
        NoCharacterInCodePage,
        // A font text read instead of drawn: what BASCOM would get wrong in its header,
        // or its command comment line left out because it no longer makes the text.
        ReadText,
    };
    Kind kind;
    std::vector<int> codes; // ascending; empty for SizeFieldOverflow
    std::string text;       // German, UTF-8, one line; names each code with its character
};

// Whether a warning names a fault of the font or of the run. A code page's gaps are
// the same for every font, so they are reported but do not fail a strict run.
bool IsFault(const RunWarning& warning);

// What a conversion makes: the font, and its text as the writer writes it.
struct FontText {
    // The glyphs in the header's cell, the edge edits repeated on them.
    BascomFont font;
    // WriteFontText of `font`: bytes of the font's code page, without line ends.
    std::vector<std::string> lines;
    // Codes whose ink did not fit the header's cell and was left out.
    std::vector<int> cutInkCodes;
    // Bands x width over 255: the header's size field cannot hold it.
    bool sizeFieldOverflow = false;
    // The two above, worded for the user.
    std::vector<RunWarning> warnings;
    int lastDrawnCode = -1;
};

class ConversionJob {
  public:
    explicit ConversionJob(std::unique_ptr<Rasteriser> rasteriser);

    // Loads the font and fits its glyph cell. A font other than the current one drops
    // the overlay and the glyphs kept. Throws CaptureError (a font that cannot be
    // loaded, a cell over 255) and keeps the font it had.
    void setFont(const FontSpec& font);
    bool hasFont() const { return hasFont_; }
    const FontSpec& font() const { return capture_.font(); }
    // The glyph cell of the overlay and the conversion: the font's by its rules, or with
    // the cell by ink the one the last "Start" settled from its range (the font's until
    // then).
    const GlyphCell& glyphCell() const { return cell_; }
    // The glyph cell by the font's own rules, whatever a "Start" with the cell by ink
    // settled: the cell of a single character's glyph grid.
    const GlyphCell& fontCell() const { return fontCell_; }
    // The surface and the chain of one character, for showing single characters.
    GlyphCapture& capture() { return capture_; }
    const GlyphCapture& capture() const { return capture_; }

    // Taken by the next "Start" or conversion; the overlay stays. Throws
    // std::out_of_range for a range outside the codes 0..255, a spacing outside 0..255
    // or a value format the fronts do not offer, and JobError for a label
    // that LabelProblem refuses, and then keeps the settings it had. Maps of codes
    // outside 0..255 or of one code twice are std::out_of_range; a map's font file that
    // is no font a CaptureError.
    void setSettings(RunSettings settings);
    const RunSettings& settings() const { return settings_; }
    int drawnCode(int code) const;
    // A label that names the drawn face, its style and the overlay's width and height
    // (SuggestedLabel: "DejaVuSansBold14x16"), for a front that offers one until the user
    // types their own; the settings' default label without a font.
    std::string suggestedLabel() const;

    // "Start": the ink of every character of the range laid over one another on a
    // grid of the glyph cell, and its blank edges, as original and as changed counts.
    // With the cell by ink, the cell is first grown to hold the ink of every character
    // of the range. Throws JobError without a font and for a map within the range whose
    // font has no glyph for its character; a CaptureError of the chain (a cell
    // over 255 among them) passes through.
    void start(const RunObserver& observer = {});
    bool started() const { return started_; }
    const InkGrid& overlay() const { return overlay_; }
    const BlankEdges& originalEdges() const { return original_; }
    const BlankEdges& changedEdges() const { return changed_; }
    int lastDrawnCode() const { return lastDrawnCode_; }
    // What "Start" found wrong with the glyphs themselves: codes the code page leaves
    // without a printable character, codes the font has no glyph for (both drawn as its
    // missing-glyph box), and codes whose ink reaches beyond the glyph cell and is lost.
    // The conversion repeats them among its own warnings.
    const std::vector<RunWarning>& startWarnings() const { return startWarnings_; }

    // A guarded edit of the overlay at a row or column: only blank lines of the
    // margins are deleted, and blank lines are added only at the edges or within the
    // margins, as the conversion can repeat exactly those on every character. A row
    // edit counts the changed top and bottom edges anew, a column edit the left and
    // right ones; a refused edit changes nothing.
    EditOutcome edit(LineEdit edit, int line);
    // The edges a build asks for, reached with the same guarded edits.
    void reachEdges(const EdgeTargets& targets);
    // Ink put into the overlay by hand; the counts stay as the last edit left them.
    void setOverlay(InkGrid overlay);

    // The font of the overlay's size, one glyph per code with the edge edits repeated on
    // it, and its whole text (WriteFontText): the command comment line when asked for,
    // the label line, "$asm", the header, one line per code, "$end asm". Throws JobError
    // before "Start", for a cell over 255 rows or columns, for a font larger than the
    // settings' maxBytes (FlashBytesProblem), or for a command comment line
    // that cannot be written; a CaptureError of the chain passes through. The same state
    // gives the same font and text.
    FontText convert(const RunObserver& observer = {});

  private:
    GlyphCapture capture_;
    GlyphCache cache_;
    bool hasFont_ = false;
    GlyphCell cell_;
    GlyphCell fontCell_;
    RunSettings settings_;
    bool started_ = false;
    InkGrid overlay_;
    BlankEdges original_;
    BlankEdges changed_;
    int lastDrawnCode_ = -1;
    std::vector<RunWarning> startWarnings_;
};

} // namespace zw
