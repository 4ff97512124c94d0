#include "font/conversion.h"

#include "model/char_tables.h"
#include "model/layout_edits.h"

namespace zw {

void CopyGlyphToWorking(const CellGrid& glyph, CellGrid& working) {
    working.setColCount(glyph.colCount());
    working.setRowCount(glyph.rowCount());
    for (int r = 0; r < glyph.rowCount(); ++r) {
        working.copyRow(r, glyph, r);
    }
}

namespace {

// The edge counts are compared as the one-byte values the analysis table holds.
int EdgeCount(int count) {
    return count & 0xFF;
}

enum class Edge { Top, Bottom, Left, Right };

struct Series {
    Edge edge;
    bool insert;
};

// The order matters: all deletions come before all insertions, so a glyph never
// grows before it has been trimmed, and the last row/column of a later series is
// the one left by the earlier ones.
constexpr Series kSeries[] = {
    {Edge::Top, false}, {Edge::Bottom, false}, {Edge::Left, false}, {Edge::Right, false},
    {Edge::Top, true},  {Edge::Bottom, true},  {Edge::Left, true},  {Edge::Right, true},
};

int Count(const BlankEdges& edges, Edge edge) {
    switch (edge) {
    case Edge::Top:
        return EdgeCount(edges.top);
    case Edge::Bottom:
        return EdgeCount(edges.bottom);
    case Edge::Left:
        return EdgeCount(edges.left);
    case Edge::Right:
        return EdgeCount(edges.right);
    }
    return 0;
}

bool IsRowEdge(Edge edge) {
    return edge == Edge::Top || edge == Edge::Bottom;
}

void MakeEdgeCurrent(CellGrid& working, Edge edge) {
    switch (edge) {
    case Edge::Top:
        working.setCurrentRow(0);
        break;
    case Edge::Bottom:
        working.setCurrentRow(working.rowCount() - 1);
        break;
    case Edge::Left:
        working.setCurrentCol(0);
        break;
    case Edge::Right:
        working.setCurrentCol(working.colCount() - 1);
        break;
    }
}

bool RunStep(CellGrid& working, const Series& series) {
    if (IsRowEdge(series.edge)) {
        return series.insert ? InsertAtCurrentRow(working) : DeleteCurrentRow(working);
    }
    return series.insert ? InsertAtCurrentCol(working) : DeleteCurrentCol(working);
}

} // namespace

void ReplayEdgeEdits(CellGrid& working, const BlankEdges& original, const BlankEdges& changed,
                     const ConversionCallbacks& callbacks) {
    for (const Series& series : kSeries) {
        const int from = Count(original, series.edge);
        const int to = Count(changed, series.edge);
        const int steps = series.insert ? to - from : from - to;
        if (steps <= 0) {
            continue;
        }
        // An insertion at the last line leaves the former last line current; inserting
        // there again would put the next blank line between it and the new one, and
        // an inked former last line would refuse it. Following the edge before every
        // insertion appends each blank line at the bottom (right) instead.
        const bool followEdge =
            series.insert && (series.edge == Edge::Bottom || series.edge == Edge::Right);
        MakeEdgeCurrent(working, series.edge);
        for (int step = 0; step < steps; ++step) {
            if (followEdge && step > 0) {
                MakeEdgeCurrent(working, series.edge);
            }
            if (RunStep(working, series)) {
                if (callbacks.editCarriedOut) {
                    callbacks.editCarriedOut(IsRowEdge(series.edge));
                }
            } else if (callbacks.editRefused) {
                callbacks.editRefused();
            }
        }
    }
}

namespace {

// Ink of `grid` that lies outside its top-left height x width cells.
bool HasInkOutside(const CellGrid& grid, int height, int width) {
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            if ((r >= height || c >= width) && grid.isInk(c, r)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

ConversionResult RunConversion(GlyphCapture& capture, const CellGrid& rangeTable, CellGrid& glyph,
                               CellGrid& working, const ConversionSettings& settings,
                               const ConversionCallbacks& callbacks) {
    const GlyphSource chain = [&capture, italic = settings.italic](int drawnCode,
                                                                   CellGrid& target) {
        capture.captureChain(static_cast<unsigned char>(drawnCode), italic, target);
    };
    return RunConversion(chain, rangeTable, glyph, working, settings, callbacks);
}

ConversionResult RunConversion(const GlyphSource& source, const CellGrid& rangeTable,
                               CellGrid& glyph, CellGrid& working,
                               const ConversionSettings& settings,
                               const ConversionCallbacks& callbacks) {
    ConversionResult result;
    result.lines.push_back(settings.labelName + ":");
    result.lines.push_back("$asm");
    result.lines.push_back(BuildHeaderLine(settings.height, settings.width));
    const int bands = BandCount(settings.height) & 0xFF;
    result.sizeFieldOverflow = SizeFieldOverflows(settings.height, settings.width);

    for (int code = settings.from; code <= settings.to; ++code) {
        const int drawnCode = DrawnCode(rangeTable, settings.from, code);
        result.lastDrawnCode = drawnCode;
        source(drawnCode, glyph);
        CopyGlyphToWorking(glyph, working);
        if (callbacks.afterCopy) {
            callbacks.afterCopy(code, drawnCode);
        }
        ReplayEdgeEdits(working, settings.original, settings.changed, callbacks);

        const std::string comment = OneCharText(drawnCode);
        if (working.rowCount() == settings.height && working.colCount() == settings.width) {
            result.lines.push_back(PackGlyphLine(working, bands, code, comment, settings.format));
            continue;
        }
        // Every line has to match the header, or BASCOM would read the following
        // characters from the wrong offset: pack the glyph cut or padded to H x W.
        if (HasInkOutside(working, settings.height, settings.width)) {
            result.cutInkCodes.push_back(code);
        }
        CellGrid fitted = working;
        fitted.setSize(settings.width, settings.height);
        result.lines.push_back(PackGlyphLine(fitted, bands, code, comment, settings.format));
    }

    result.lines.push_back("$end asm");
    return result;
}

} // namespace zw
