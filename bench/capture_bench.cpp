// The cost of capturing glyphs: the draw - fit - scan chain per glyph at several sizes
// of DejaVu Sans, the capture of ink alone that runs use, beside a bare FreeType render
// loop, and "Start" over 32..255.

#include "capture/freetype_rasteriser.h"
#include "capture/glyph_capture.h"
#include "font/conversion_job.h"
#include "model/char_tables.h"
#include "model/code_page.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace {

using namespace zw;

FontSpec DejaVuSans(int pointSize) {
    FontSpec font;
    font.family.clear();
    font.file = std::string(ZW_DEJAVU_DIR) + "/DejaVuSans.ttf";
    font.pointSize = pointSize;
    return font;
}

std::unique_ptr<GlyphCapture> CaptureFor(const FontSpec& font) {
    auto capture = std::make_unique<GlyphCapture>(std::make_unique<FreeTypeRasteriser>());
    capture->setFont(font);
    return capture;
}

void SetPerGlyph(benchmark::State& state) {
    // Shown as seconds per glyph (with a unit prefix, "u" for microseconds).
    state.counters["per_glyph"] = benchmark::Counter(
        kAnsiColumns, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The chain for all 224 codes with the font already set, as "Start" and the
// conversion run it.
void BM_Chain(benchmark::State& state) {
    const auto capture = CaptureFor(DejaVuSans(static_cast<int>(state.range(0))));
    CellGrid glyph(20, 20);
    for (auto _ : state) {
        for (int code = kFirstCode; code <= kLastCode; ++code) {
            capture->captureChain(static_cast<unsigned char>(code), false, glyph);
        }
        benchmark::DoNotOptimize(glyph.revision());
    }
    SetPerGlyph(state);
}
BENCHMARK(BM_Chain)->Arg(8)->Arg(12)->Arg(24)->Arg(72)->Unit(benchmark::kMicrosecond);

// The ink of each character at a cell measured once, one bit a cell as the glyph cache
// keeps it: what "Start" does for each character.
void BM_CaptureInk(benchmark::State& state) {
    const auto capture = CaptureFor(DejaVuSans(static_cast<int>(state.range(0))));
    const GlyphCell cell = capture->measureCell(false);
    InkBits ink;
    for (auto _ : state) {
        for (int code = kFirstCode; code <= kLastCode; ++code) {
            capture->captureInk(static_cast<unsigned char>(code), cell, ink);
        }
        benchmark::DoNotOptimize(ink.ink(0, 0));
    }
    SetPerGlyph(state);
}
BENCHMARK(BM_CaptureInk)->Arg(8)->Arg(12)->Arg(24)->Arg(72)->Unit(benchmark::kMicrosecond);

// The same with a fresh rasteriser each pass: fontconfig-free face loading and the
// first measurement of every advance included.
void BM_ChainFreshFont(benchmark::State& state) {
    const FontSpec font = DejaVuSans(static_cast<int>(state.range(0)));
    CellGrid glyph(20, 20);
    for (auto _ : state) {
        const auto capture = CaptureFor(font);
        for (int code = kFirstCode; code <= kLastCode; ++code) {
            capture->captureChain(static_cast<unsigned char>(code), false, glyph);
        }
        benchmark::DoNotOptimize(glyph.revision());
    }
    SetPerGlyph(state);
}
BENCHMARK(BM_ChainFreshFont)->Arg(12)->Arg(72)->Unit(benchmark::kMicrosecond);

// FreeType alone: load, hint and render every code monochrome, nothing painted.
void BM_BareFreeType(benchmark::State& state) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, DejaVuSans(8).file.c_str(), 0, &face) != 0) {
        state.SkipWithError("FreeType cannot load DejaVu Sans");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0,
                       static_cast<FT_UInt>(PixelEmHeight(static_cast<int>(state.range(0)))));
    FT_UInt indices[kAnsiColumns];
    const CodePage& western = CodePage::of(CodePageId::Windows1252);
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const auto codePoint = western.toUnicode(static_cast<unsigned char>(code));
        indices[code - kFirstCode] = codePoint ? FT_Get_Char_Index(face, *codePoint) : 0;
    }
    for (auto _ : state) {
        for (const FT_UInt index : indices) {
            FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    }
    SetPerGlyph(state);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_BareFreeType)->Arg(8)->Arg(12)->Arg(24)->Arg(72)->Unit(benchmark::kMicrosecond);

// "Start" over the whole range without its window: every glyph captured afresh and
// its ink laid over the others.
void BM_Overlay(benchmark::State& state) {
    ConversionJob job(std::make_unique<FreeTypeRasteriser>());
    job.setFont(DejaVuSans(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        job.start();
        benchmark::DoNotOptimize(job.overlay().row(0));
    }
    SetPerGlyph(state);
}
BENCHMARK(BM_Overlay)->Arg(8)->Arg(12)->Arg(72)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
