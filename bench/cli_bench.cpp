// The whole zeichenwerk-cli process converting 32..255 of DejaVu Sans, beside the
// bare FreeType program doing the rendering alone, and the conversion run of the
// engine in process (what "Konvertieren" costs the window, without its views).
//
// Each process benchmark is one run per repetition; read the median.

#include "capture/freetype_rasteriser.h"
#include "font/conversion_job.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using namespace zw;

const std::string kSans = std::string(ZW_DEJAVU_DIR) + "/DejaVuSans.ttf";

std::string ScratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// Wall time of one run of a program, stdout and stderr to /dev/null.
double RunSeconds(std::vector<std::string> argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> pointers;
    for (std::string& arg : argv) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto stop = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(argv[0] + " failed");
    }
    return std::chrono::duration<double>(stop - start).count();
}

void BM_CliToFile(benchmark::State& state) {
    const std::string points = std::to_string(state.range(0));
    const std::string out = ScratchFile("zw-cli-bench.font");
    for (auto _ : state) {
        state.SetIterationTime(
            RunSeconds({ZW_CLI_PATH, "--font-file", kSans, "--size", points, "-o", out}));
    }
    std::filesystem::remove(out);
}

void BM_CliToStdout(benchmark::State& state) {
    const std::string points = std::to_string(state.range(0));
    for (auto _ : state) {
        state.SetIterationTime(
            RunSeconds({ZW_CLI_PATH, "--font-file", kSans, "--size", points, "-o", "-"}));
    }
}

void BM_BareFreeType(benchmark::State& state) {
    const std::string points = std::to_string(state.range(0));
    const std::string out = ScratchFile("zw-bare-bench.txt");
    for (auto _ : state) {
        state.SetIterationTime(RunSeconds({ZW_BARE_FREETYPE_PATH, kSans, points, out}));
    }
    std::filesystem::remove(out);
}

// "Start" then the conversion in process, no edits: the engine's part of the
// window's two commands.
void BM_OverlayAndConversion(benchmark::State& state) {
    FontSpec font;
    font.file = kSans;
    font.pointSize = static_cast<int>(state.range(0));
    ConversionJob job(std::make_unique<FreeTypeRasteriser>());
    job.setFont(font);
    for (auto _ : state) {
        job.start();
        const FontText text = job.convert();
        benchmark::DoNotOptimize(text.lines.data());
    }
}

void ProcessRuns(benchmark::internal::Benchmark* bench) {
    bench->Arg(12)->Arg(72)->Iterations(1)->Repetitions(31)->ReportAggregatesOnly(true);
    bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_CliToFile)->Apply(ProcessRuns);
BENCHMARK(BM_CliToStdout)->Apply(ProcessRuns);
BENCHMARK(BM_BareFreeType)->Apply(ProcessRuns);
BENCHMARK(BM_OverlayAndConversion)->Arg(12)->Arg(72)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
