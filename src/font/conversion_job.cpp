#include "font/conversion_job.h"

#include "font/bascom_font.h"
#include "font/character_set.h"
#include "font/command_options.h"
#include "model/char_tables.h"
#include "model/code_page.h"
#include "model/ink_bits.h"
#include "model/utf8.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace zw {

namespace {

// "74 J, 84 T": each code with the character the code page puts there, so that a
// reader need not look the numbers up. A code without a visible character (a control
// code, an undefined one, a space) stays a number.
std::string CodesText(const std::vector<int>& codes, const CodePage& codePage) {
    std::string text;
    for (const int code : codes) {
        text += (text.empty() ? "" : ", ") + std::to_string(code);
        const auto byte = static_cast<unsigned char>(code);
        const std::optional<char32_t> character = codePage.toUnicode(byte);
        if (codePage.isPrintable(byte) && *character != U' ' && *character != U'\u00A0' &&
            *character != U'\u00AD') {
            text += ' ' + codePage.toUtf8(std::string(1, static_cast<char>(byte)));
        }
    }
    return text;
}

// "ist Code 127 ein Steuerzeichen", "sind die Codes 129, 141 nicht belegt".
std::string CodesClause(const std::vector<int>& codes, const CodePage& codePage,
                        const std::string& one, const std::string& many) {
    return codes.size() == 1 ? "ist Code " + CodesText(codes, codePage) + one
                             : "sind die Codes " + CodesText(codes, codePage) + many;
}

// The codes of the code page without a printable character, said once as what they are.
RunWarning NoCharacterWarning(const std::vector<int>& undefined, const std::vector<int>& control,
                              const CodePage& codePage) {
    std::string text = "In " + std::string(codePage.title()) + " ";
    if (!control.empty()) {
        text += CodesClause(control, codePage, " ein Steuerzeichen", " Steuerzeichen");
    }
    if (!undefined.empty()) {
        text += (control.empty() ? "" : " und ") +
                CodesClause(undefined, codePage, " nicht belegt", " nicht belegt");
    }
    std::vector<int> codes = undefined;
    codes.insert(codes.end(), control.begin(), control.end());
    std::sort(codes.begin(), codes.end());
    return {RunWarning::Kind::NoCharacterInCodePage, std::move(codes),
            text + "; die Schrift zeichnet dort ihr Ersatzzeichen (meist ein Kästchen)."};
}

// The top-left `height` x `width` cells of `glyph` as a glyph of the font: `width` x
// 8 x BandCount(height) cells, what lies beyond left out and what is missing blank, as
// the header's cell holds it.
InkGrid InTheCell(const InkGrid& glyph, int height, int width) {
    InkGrid cell(width, 8 * BandCount(height));
    const int rows = std::min(height, glyph.height());
    const auto columns = static_cast<std::size_t>(std::min(width, glyph.width()));
    for (int r = 0; r < rows; ++r) {
        std::copy_n(glyph.row(r), columns, cell.row(r));
    }
    return cell;
}

// Ink of `glyph` beyond its top-left height x width cells.
bool HasInkOutside(const InkGrid& glyph, int height, int width) {
    for (int r = 0; r < glyph.height(); ++r) {
        const std::uint8_t* cells = glyph.row(r);
        for (int c = r < height ? width : 0; c < glyph.width(); ++c) {
            if (cells[c] != 0) {
                return true;
            }
        }
    }
    return false;
}

// The styles the font asks for that the face's own style name leaves out: synthetic
// bold and slant, " Bold", " Italic".
std::string StyleWords(const FontSpec& font, std::string_view style) {
    std::string words;
    if (font.bold && style.find("Bold") == std::string_view::npos) {
        words += " Bold";
    }
    if (font.italic && style.find("Italic") == std::string_view::npos &&
        style.find("Oblique") == std::string_view::npos) {
        words += " Italic";
    }
    return words;
}

} // namespace

bool IsFault(const RunWarning& warning) {
    return warning.kind != RunWarning::Kind::NoCharacterInCodePage;
}

ConversionJob::ConversionJob(std::unique_ptr<Rasteriser> rasteriser)
    : capture_(std::move(rasteriser)), cache_(capture_) {}

void ConversionJob::setFont(const FontSpec& font) {
    if (hasFont_ && font == capture_.font()) {
        return;
    }
    const FontSpec previous = capture_.font();
    GlyphCell cell;
    try {
        capture_.setFont(font);
        cell = capture_.measureCell(font.italic);
    } catch (...) {
        if (hasFont_) {
            capture_.setFont(previous);
        }
        throw;
    }
    cell_ = fontCell_ = cell;
    hasFont_ = true;
    cache_.clear();
    started_ = false;
    overlay_ = InkGrid(cell_.width, cell_.height);
    original_ = changed_ = BlankEdges{};
    startWarnings_.clear();
}

void ConversionJob::setSettings(RunSettings settings) {
    if (settings.from <= settings.to && (settings.from < 0 || settings.to > kLastCode)) {
        throw std::out_of_range("range " + std::to_string(settings.from) + ".." +
                                std::to_string(settings.to) + " lies outside the codes 0..255");
    }
    if (settings.spacing < 0 || settings.spacing > 255) {
        throw std::out_of_range("spacing " + std::to_string(settings.spacing) +
                                " does not fit the header's byte");
    }
    // Only an offered notation keeps the largest text below the size every text read may
    // have, so that what is written can be opened again.
    if (!RowOf(settings.format).offered) {
        throw std::out_of_range(std::string("value format ") + RowOf(settings.format).name +
                                " is none the fronts offer");
    }
    if (std::optional<std::string> problem =
            LabelProblem(settings.labelName, CodePage::of(capture_.font().charset))) {
        throw JobError(*problem);
    }
    std::sort(settings.blankCodes.begin(), settings.blankCodes.end());
    std::stable_sort(settings.maps.begin(), settings.maps.end(),
                     [](const CodeMap& a, const CodeMap& b) { return a.code < b.code; });
    for (std::size_t i = 0; i < settings.maps.size(); ++i) {
        const int code = settings.maps[i].code;
        if (code < 0 || code > kLastCode || (i > 0 && settings.maps[i - 1].code == code)) {
            throw std::out_of_range("map of code " + std::to_string(code) +
                                    " outside 0..255 or given twice");
        }
    }
    if (settings.maxBytes < 0) {
        throw std::out_of_range("a negative flash limit");
    }
    if (settings.maps != settings_.maps) {
        // A file that is no font is refused here, and the settings stay as they were.
        capture_.setCodeMaps(settings.maps);
        cache_.clear();
    }
    settings_ = std::move(settings);
}

std::string ConversionJob::suggestedLabel() const {
    if (!hasFont_) {
        return RunSettings{}.labelName;
    }
    const Rasteriser& rasteriser = capture_.rasteriser();
    const std::string style = rasteriser.drawnStyle();
    // "Regular" and its kin name no style of their own.
    const bool plain = style.empty() || style == "Regular" || style == "Normal" ||
                       style == "Book" || style == "Roman" || style == "Plain";
    return SuggestedLabel(rasteriser.drawnFamily() + (plain ? "" : " " + style) +
                              StyleWords(font(), style),
                          overlay_.width(), overlay_.height());
}

int ConversionJob::drawnCode(int code) const {
    const std::vector<int>& blanks = settings_.blankCodes;
    return std::binary_search(blanks.begin(), blanks.end(), code) ? kFirstCode : code;
}

void ConversionJob::start(const RunObserver& observer) {
    if (!hasFont_) {
        throw JobError("Bitte zuerst einen Font auswählen.");
    }
    started_ = false;
    // A character put on a code that no font draws would come out as a box without a
    // word; the user named it, so it is refused.
    for (const CodeMap& map : settings_.maps) {
        if (map.code >= settings_.from && map.code <= settings_.to &&
            drawnCode(map.code) == map.code &&
            !capture_.rasteriser().hasGlyph(static_cast<unsigned char>(map.code))) {
            throw JobError("Die Schrift \"" + (map.file.empty() ? FontName(font()) : map.file) +
                           "\" hat kein Zeichen „" + CharacterName(map.character) + "“ für Code " +
                           std::to_string(map.code) + ".");
        }
    }
    // A new run captures afresh: the glyphs kept serve this run's conversion.
    cache_.clear();
    if (font().cell == FontSpec::Cell::Ink) {
        std::vector<unsigned char> drawn;
        for (int code = settings_.from; code <= settings_.to; ++code) {
            drawn.push_back(static_cast<unsigned char>(drawnCode(code)));
        }
        cell_ = capture_.measureInkCell(font().italic, drawn);
    }
    if (observer.cellSettled) {
        observer.cellSettled(cell_);
    }
    overlay_ = InkGrid(cell_.width, cell_.height);
    startWarnings_.clear();
    const CodePage& codePage = CodePage::of(font().charset);
    std::vector<int> undefined;
    std::vector<int> control;
    std::vector<int> missing;
    std::vector<int> cutOff;
    // The glyphs are united as the cache keeps them, eight cells a byte; the overlay is
    // unpacked once at the end, or after each character for an observer that shows it.
    InkBits overlay(cell_.width, cell_.height);
    InkGrid glyph;
    for (int code = settings_.from; code <= settings_.to; ++code) {
        const auto drawn = static_cast<unsigned char>(drawnCode(code));
        const InkBits& bits = cache_.bits(drawn, cell_);
        overlay.unite(bits);
        lastDrawnCode_ = drawn;
        if (!capture_.rasteriser().hasGlyph(drawn)) {
            // What the font lacks is told apart from what the code page lacks: a code
            // without a printable character has no glyph in any font.
            if (!codePage.toUnicode(drawn)) {
                undefined.push_back(code);
            } else if (!codePage.isPrintable(drawn)) {
                control.push_back(code);
            } else {
                missing.push_back(code);
            }
        }
        if (cache_.cutOff(drawn)) {
            cutOff.push_back(code);
        }
        if (observer.afterCharacter) {
            bits.unpack(glyph);
            overlay.unpack(overlay_);
            observer.afterCharacter({code, drawn, glyph, overlay_});
        }
    }
    overlay.unpack(overlay_);
    original_ = changed_ = CountBlankEdges(overlay_);
    started_ = true;

    if (!undefined.empty() || !control.empty()) {
        startWarnings_.push_back(NoCharacterWarning(undefined, control, codePage));
    }
    if (!missing.empty()) {
        startWarnings_.push_back(
            {RunWarning::Kind::MissingGlyph, missing,
             "Die Schrift hat kein Zeichen für " +
                 std::string(missing.size() == 1 ? "Code " : "die Codes ") +
                 CodesText(missing, codePage) +
                 "; sie zeichnet dort ihr Ersatzzeichen (meist ein Kästchen)."});
    }
    if (!cutOff.empty()) {
        startWarnings_.push_back({RunWarning::Kind::CutAtCell, cutOff,
                                  "Bei " +
                                      std::string(cutOff.size() == 1 ? "Code " : "den Codes ") +
                                      CodesText(cutOff, codePage) +
                                      " reicht die Tinte über die Zeichenzelle hinaus; diese "
                                      "Pixel fehlen."});
    }
}

EditOutcome ConversionJob::edit(LineEdit edit, int line) {
    if (!started_) {
        return EditOutcome::NoOverlay;
    }
    const bool rows = IsRowEdit(edit);
    const int last = (rows ? overlay_.height() : overlay_.width()) - 1;
    const bool insert = edit == LineEdit::InsertRow || edit == LineEdit::InsertCol;
    const BlankEdges margins = CountBlankEdges(overlay_);
    const int before = rows ? margins.top : margins.left;
    const int after = rows ? margins.bottom : margins.right;
    const bool inMargin = line < before || line > last - after;
    const bool atEdge = insert && (line == 0 || line == last);
    if (line >= 0 && line <= last && !atEdge && !inMargin &&
        !(rows ? overlay_.rowHasInk(line) : overlay_.colHasInk(line))) {
        return EditOutcome::NotAtTheEdge;
    }
    if (insert && last + 1 >= kMaxGlyphSide) {
        return EditOutcome::TooLarge;
    }
    if (!EditLine(overlay_, edit, line)) {
        return EditOutcome::InkInTheWay;
    }
    const BlankEdges counted = CountBlankEdges(overlay_);
    if (IsRowEdit(edit)) {
        changed_.top = counted.top;
        changed_.bottom = counted.bottom;
    } else {
        changed_.left = counted.left;
        changed_.right = counted.right;
    }
    return EditOutcome::Done;
}

void ConversionJob::reachEdges(const EdgeTargets& targets) {
    if (!started_) {
        return;
    }
    ReachEdges(overlay_, targets);
    changed_ = CountBlankEdges(overlay_);
}

void ConversionJob::setOverlay(InkGrid overlay) {
    overlay_ = std::move(overlay);
}

FontText ConversionJob::convert(const RunObserver& observer) {
    if (!started_) {
        throw JobError("Die Analyse fehlt. Bitte zuerst „Start“ ausführen.");
    }
    const int height = overlay_.height();
    const int width = overlay_.width();
    if (height > kMaxGlyphSide || width > kMaxGlyphSide) {
        throw JobError("Die Zeichenzelle von " + std::to_string(height) + " Zeilen × " +
                       std::to_string(width) +
                       " Spalten passt nicht in eine BASCOM-Fontdatei (höchstens 255 × 255).");
    }

    if (std::optional<std::string> problem =
            FlashBytesProblem(settings_.maxBytes, settings_.to, BandCount(height), width);
        problem && settings_.to >= settings_.from) {
        throw JobError(*problem);
    }

    FontText text;
    text.warnings = startWarnings_;
    const CodePage& codePage = CodePage::of(font().charset);
    BascomFont& made = text.font;
    made.label = settings_.labelName;
    made.bands = BandCount(height);
    made.width = width;
    made.spacing = settings_.spacing;
    made.firstCode = settings_.from;
    made.valueFormat = settings_.format;
    if (settings_.commandComment) {
        const std::vector<std::string> options = CommandOptions(font(), settings_, changed_);
        // A line break in a font's path or name would end the comment line and leave the
        // rest of it as text no BASIC reads.
        if (std::any_of(options.begin(), options.end(),
                        [](const std::string& word) { return HoldsControlByte(word); })) {
            throw JobError("Die Befehlszeile passt in keine Kommentarzeile: der Name oder Pfad "
                           "der Schrift enthält ein Steuerzeichen (etwa einen Zeilenumbruch).");
        }
        if (const std::optional<std::string> problem = ShellWordsProblem(options)) {
            throw JobError(*problem);
        }
        CommentLine comment = CommandCommentLine(ShellWords(options), codePage);
        if (!comment.problem.empty()) {
            throw JobError(comment.problem);
        }
        made.leadingComments.push_back(std::move(comment.bytes));
    }
    made.firstGlyphLine = 3 + static_cast<int>(made.leadingComments.size());
    std::copy_if(settings_.blankCodes.begin(), settings_.blankCodes.end(),
                 std::back_inserter(made.blankCodes), [&](int code) {
                     return code > kFirstCode && code >= settings_.from && code <= settings_.to;
                 });
    std::copy_if(settings_.maps.begin(), settings_.maps.end(), std::back_inserter(made.mapped),
                 [&](const CodeMap& map) {
                     return map.code >= settings_.from && map.code <= settings_.to &&
                            drawnCode(map.code) == map.code;
                 });
    for (CodeMap& map : made.mapped) {
        map.file.clear();
    }
    made.warnings = HeaderWarnings(made.bands, made.width, made.spacing);
    made.glyphs.reserve(static_cast<std::size_t>(std::max(settings_.to - settings_.from + 1, 0)));
    text.sizeFieldOverflow = SizeFieldOverflows(height, width);

    // Without edge edits to repeat, a glyph goes into the font as the cache gives it; only
    // edits need a grid of their own to work on, unpacked into the same one each time.
    const bool edgesEdited = !(original_ == changed_);
    InkGrid edited;
    for (int code = settings_.from; code <= settings_.to; ++code) {
        const int drawn = drawnCode(code);
        const auto byte = static_cast<unsigned char>(drawn);
        if (const InkBits& bits = cache_.bits(byte, cell_);
            !edgesEdited && bits.width() == width && bits.height() == height) {
            // The glyph as kept fills the cell: unpacked straight into the font's glyph of
            // whole bands, with no grid in between.
            text.lastDrawnCode = drawn;
            if (observer.afterCharacter) {
                const InkGrid& glyph = cache_.glyph(byte, cell_);
                observer.afterCharacter({code, drawn, glyph, glyph});
            }
            bits.unpack(made.glyphs.emplace_back(), width, 8 * made.bands);
            continue;
        }
        if (edgesEdited) {
            cache_.glyphInto(byte, cell_, edited);
        }
        const InkGrid& working = edgesEdited ? edited : cache_.glyph(byte, cell_);
        text.lastDrawnCode = drawn;
        if (observer.afterCharacter) {
            // Before the edits the character's own grid is its glyph.
            observer.afterCharacter({code, drawn, working, working});
        }
        if (edgesEdited) {
            const ReplayCount edits = ReplayEdgeEdits(edited, original_, changed_, [&] {
                if (observer.editRefused) {
                    observer.editRefused(edited);
                }
            });
            if ((edits.rowEdits > 0 || edits.colEdits > 0) && observer.afterEdits) {
                observer.afterEdits(edited, edits.rowEdits > 0, edits.colEdits > 0);
            }
        }
        // Every line has to match the header, or BASCOM would read the following
        // characters from the wrong offset: a glyph of another size is cut or padded to
        // the header's cell, and ink cut away is reported.
        if ((working.height() != height || working.width() != width) &&
            HasInkOutside(working, height, width)) {
            text.cutInkCodes.push_back(code);
        }
        made.glyphs.push_back(InTheCell(working, height, width));
    }
    text.lines = WriteFontText(made, settings_.format, codePage);
    if (text.lastDrawnCode >= 0) {
        lastDrawnCode_ = text.lastDrawnCode;
    }

    if (!text.cutInkCodes.empty()) {
        text.warnings.push_back(
            {RunWarning::Kind::CutInk, text.cutInkCodes,
             "Bei " + std::string(text.cutInkCodes.size() == 1 ? "Zeichen " : "den Zeichen ") +
                 CodesText(text.cutInkCodes, codePage) +
                 " lagen Pixel außerhalb der Zeichenzelle von " + std::to_string(height) +
                 " Zeilen und " + std::to_string(width) +
                 " Spalten; sie fehlen in der Fontdatei."});
    }
    if (text.sizeFieldOverflow) {
        text.warnings.push_back({RunWarning::Kind::SizeFieldOverflow,
                                 {},
                                 SizeFieldOverflowWarning(BandCount(height), width)});
    }
    return text;
}

} // namespace zw
