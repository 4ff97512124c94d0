// The preview of a large font: what a sample text far too long for any picture costs
// until it is refused (it must be next to nothing, whatever the text's length), beside
// pictures that are laid out, the largest of them near the size limit.
//
// peak_heap is the most heap the call held at once beyond what was held before it,
// counted by this program's own operator new; the fonts, made once, are not in it.
//
//     preview_bench [--benchmark_repetitions=N]

#include "capture/freetype_rasteriser.h"
#include "font/bascom_font.h"
#include "font/conversion_job.h"
#include "font/font_file.h"
#include "font/preview.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t live = liveBytes += malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void Release(void* block) {
    if (block != nullptr) {
        liveBytes -= malloc_usable_size(block);
        std::free(block);
    }
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}

namespace {

using namespace zw;

const CodePage& kCodePage = CodePage::of(CodePageId::Windows1252);

// DejaVu Sans at 190 pixels, codes 32..126, as `zeichenwerk-cli --pixels 190 --last
// 126` converts it and --preview reads it back: 28 bands of 193 columns.
const BascomFont& Sans190() {
    static const BascomFont font = [] {
        FontSpec spec;
        spec.file = std::string(ZW_DEJAVU_DIR) + "/DejaVuSans.ttf";
        spec.pixelSize = 190;
        ConversionJob job(std::make_unique<FreeTypeRasteriser>());
        job.setFont(spec);
        RunSettings settings;
        settings.to = 126;
        job.setSettings(settings);
        job.start();
        return job.convert().font;
    }();
    return font;
}

// The preview of `sample` at `scale`, refused or not, with its peak heap as a counter.
void MeasurePreview(benchmark::State& state, const std::optional<std::string>& sample, int scale) {
    const BascomFont& font = Sans190();
    std::size_t peak = 0;
    bool refused = false;
    for (auto _ : state) {
        const std::size_t before = liveBytes.load();
        peakBytes = before;
        const Preview preview = LayOutPreview(font, kCodePage, sample, scale);
        benchmark::DoNotOptimize(preview.picture.ink.cells().data());
        refused = !preview.tooLarge.empty();
        peak = std::max(peak, peakBytes.load() - before);
    }
    state.counters["peak_heap"] =
        benchmark::Counter(static_cast<double>(peak), benchmark::Counter::kDefaults,
                           benchmark::Counter::OneK::kIs1024);
    state.counters["refused"] = refused ? 1 : 0;
    state.SetLabel(refused ? "refused" : "laid out");
}

// One line of N "W": 193 columns each, too wide for a picture from 5 182 on.
void BM_Preview190pxOneLine(benchmark::State& state) {
    MeasurePreview(state, std::string(static_cast<std::size_t>(state.range(0)), 'W'), 1);
}

// N lines of one "W": 224 rows each, too high from 4 465 lines on.
void BM_Preview190pxLines(benchmark::State& state) {
    std::string sample;
    for (int line = 0; line < state.range(0); ++line) {
        sample += "W\n";
    }
    MeasurePreview(state, sample, 1);
}

// The font's own sample lines at scale N, as --preview-scale draws them: 4 246 x 672
// pixels at scale 1, refused from scale 10 on.
void BM_Preview190pxOwnSample(benchmark::State& state) {
    MeasurePreview(state, std::nullopt, static_cast<int>(state.range(0)));
}

} // namespace

BENCHMARK(BM_Preview190pxOneLine)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(100000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview190pxLines)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview190pxOwnSample)->Arg(1)->Arg(9)->Arg(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
