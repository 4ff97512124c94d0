#include "app/cli/cli_job.h"

#include "app/cli/command_line.h"
#include "app/cli/range_glyphs.h"
#include "capture/freetype_rasteriser.h"
#include "capture/glyph_capture.h"
#include "capture/overlay.h"
#include "font/conversion.h"
#include "font/font_file.h"
#include "model/blank_edges.h"
#include "model/char_tables.h"

#include <memory>
#include <ostream>
#include <stdexcept>

namespace zw {

namespace {

FontSpec FontOf(const CliOptions& options) {
    FontSpec font;
    font.family = options.family;
    font.file = options.fontFile;
    font.pointSize = options.pointSize;
    font.bold = options.bold;
    font.italic = options.italic;
    font.underline = options.underline;
    font.strikeOut = options.strikeOut;
    return font;
}

// The range table as "Anzeigen / Gitter löschen" lays it out, with the --blank
// codes' cells typed over (emptied), so those codes are drawn as the space.
CellGrid RangeTableOf(const CliOptions& options) {
    CellGrid rangeTable(kAnsiColumns, 2, 0, 1);
    LayOutRangeTable(rangeTable, kFirstCode, options.last);
    for (int code : options.blankCodes) {
        rangeTable.setCell(code - kFirstCode, 1, "");
    }
    return rangeTable;
}

std::string CodesText(const std::vector<int>& codes) {
    std::string text;
    for (int code : codes) {
        text += (text.empty() ? "" : ", ") + std::to_string(code);
    }
    return text;
}

int Fail(std::ostream& err, const std::string& message) {
    err << "zeichenwerk-cli: " << message << '\n';
    return kExitFailure;
}

} // namespace

int RunCliJob(const CliOptions& options, std::ostream& out, std::ostream& err) {
    // fontconfig would hand over its best match for any name; a build must not
    // silently get another font than it asked for.
    if (!options.family.empty() && !IsFamilyInstalled(options.family)) {
        return Fail(err, "Die Schriftfamilie \"" + options.family + "\" ist nicht installiert.");
    }
    try {
        GlyphCapture capture(std::make_unique<FreeTypeRasteriser>());
        capture.setFont(FontOf(options));
        const CellGrid rangeTable = RangeTableOf(options);

        // "Start": the working grid at the glyph cell's size, overlaid with the range.
        // The window captures every glyph again for the conversion; the glyphs do
        // not change in between, so one pass of the chain serves both here.
        CellGrid glyph(20, 20);
        const GlyphCell cell = capture.fit(options.italic, glyph);
        CellGrid working(cell.width, cell.height);
        RangeGlyphs glyphs(capture, options.italic);
        const GlyphSource kept = [&glyphs](int drawnCode, CellGrid& target) {
            glyphs.copyTo(drawnCode, target);
        };
        OverlayRun run;
        run.from = kFirstCode;
        run.to = options.last;
        run.italic = options.italic;
        RunOverlay(kept, rangeTable, glyph, working, run);
        const BlankEdges original = CountBlankEdges(working);

        if (options.info) {
            out << "Höhe: " << cell.height << '\n'
                << "Breite: " << cell.width << '\n'
                << "Oben: " << original.top << '\n'
                << "Unten: " << original.bottom << '\n'
                << "Links: " << original.left << '\n'
                << "Rechts: " << original.right << '\n';
            out.flush();
            return out ? kExitWritten : Fail(err, "Die Standardausgabe ist nicht beschreibbar.");
        }

        // The user's edge edits on the overlay; its size is then the font's cell.
        EditOverlayEdges(working, options.edges);
        const int height = working.rowCount();
        const int width = working.colCount();
        if (height > kMaxGlyphSide || width > kMaxGlyphSide) {
            return Fail(err, "Die Zelle wäre mit den gewünschten Rändern " +
                                 std::to_string(height) + " x " + std::to_string(width) +
                                 " (Höhe x Breite) groß; höchstens 255 x 255 sind möglich.");
        }

        ConversionSettings settings;
        settings.labelName = options.labelName;
        settings.height = height;
        settings.width = width;
        settings.from = kFirstCode;
        settings.to = options.last;
        settings.italic = options.italic;
        settings.original = original;
        settings.changed = CountBlankEdges(working);
        settings.format = options.hex ? ValueFormat::Hex : ValueFormat::Dezimal;
        const ConversionResult result = RunConversion(kept, rangeTable, glyph, working, settings);

        if (!result.cutInkCodes.empty()) {
            err << "zeichenwerk-cli: Warnung: Pixel außerhalb der Zelle " << height << " x "
                << width << " weggelassen bei den Codes " << CodesText(result.cutInkCodes) << ".\n";
        }
        if (result.sizeFieldOverflow) {
            err << "zeichenwerk-cli: Warnung: " << BandCount(height) << " Bänder x " << width
                << " Spalten = " << BandCount(height) * width
                << " Bytes je Zeichen passen nicht in das Größenfeld des Kopfes (höchstens "
                   "255); BASCOM findet die Zeichen so nicht.\n";
        }

        const std::string bytes = JoinLinesCrLf(result.lines);
        if (options.output == "-") {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            return out ? kExitWritten : Fail(err, "Die Standardausgabe ist nicht beschreibbar.");
        }
        WriteFileAtomically(options.output, bytes);
        return kExitWritten;
    } catch (const std::exception& e) {
        return Fail(err, e.what());
    }
}

} // namespace zw
