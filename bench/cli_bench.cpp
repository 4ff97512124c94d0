// The whole zeichenwerk-cli process converting 32..255 of DejaVu Sans, beside the
// bare FreeType program doing the rendering alone, and the conversion run of the
// engine in process (what "Konvertieren" costs the window, without its views).
//
// Each process benchmark is one run per repetition; read the median.
//
// BM_SideBySide16px runs zeichenwerk-cli and its peers at 16 pixels in turn, one after
// the other in every round, so that a change of the machine's load falls on all of them
// alike; its counters are the medians of the rounds. The peers: bare_freetype, and
// otf2bdf (Debian package otf2bdf), which renders the same codes through FreeType into
// BDF; without it, that benchmark is skipped with a message. Empty programs, C and C++,
// run in the same rounds: the start of a process before it does anything, so that the
// work of each run can be told from its runtime's start.

#include "capture/freetype_rasteriser.h"
#include "font/conversion_job.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace zw;

const std::string kSans = std::string(ZW_DEJAVU_DIR) + "/DejaVuSans.ttf";

std::string ScratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// Wall time of one run of a program, stdout and stderr to /dev/null. A program that
// says nothing by its exit status (`anyStatus`) only has to end.
double RunSeconds(std::vector<std::string> argv, bool anyStatus = false) {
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
    if (!WIFEXITED(status) || (!anyStatus && WEXITSTATUS(status) != 0)) {
        throw std::runtime_error(argv[0] + " failed");
    }
    return std::chrono::duration<double>(stop - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr const char* kOtf2bdf = "/usr/bin/otf2bdf";

// 16 pixels are 12 points at the rasteriser's 96 dots per inch; otf2bdf takes the
// resolution as given and the codes 32..255 as a subset.
void BM_SideBySide16px(benchmark::State& state) {
    if (access(kOtf2bdf, X_OK) != 0) {
        state.SkipWithError("otf2bdf is not installed (apt-get install otf2bdf); no peer to "
                            "compare with");
        return;
    }
    const std::vector<std::vector<std::string>> programs = {
        {ZW_CLI_PATH, "--font-file", kSans, "--pixels", "16", "-o", "-"},
        {kOtf2bdf, "-p", "12", "-r", "96", "-l", "32_255", kSans},
        {ZW_BARE_FREETYPE_PATH, kSans, "12", "/dev/stdout"},
        {ZW_EMPTY_C_PATH},
        {ZW_EMPTY_CXX_PATH},
    };
    std::vector<std::vector<double>> seconds(programs.size());
    std::size_t first = 0;
    for (auto _ : state) {
        double round = 0;
        // Each round starts with the next program, so that none is always the one
        // that runs right after the benchmark's own work.
        first = (first + 1) % programs.size();
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t program = (first + turn) % programs.size();
            // otf2bdf ends with a status other than 0 after writing the whole font.
            const double run = RunSeconds(programs[program], programs[program][0] == kOtf2bdf);
            seconds[program].push_back(run);
            round += run;
        }
        state.SetIterationTime(round);
    }
    const double cli = Median(seconds[0]);
    const double otf2bdf = Median(seconds[1]);
    const double bare = Median(seconds[2]);
    state.counters["cli_ms"] = cli * 1e3;
    state.counters["otf2bdf_ms"] = otf2bdf * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["cli_per_otf2bdf"] = cli / otf2bdf;
    state.counters["cli_per_bare"] = cli / bare;
    // Each run above the start of an empty program of its kind: zeichenwerk-cli and
    // bare_freetype above C++, otf2bdf above C.
    const double cFloor = Median(seconds[3]);
    const double cxxFloor = Median(seconds[4]);
    state.counters["c_start_ms"] = cFloor * 1e3;
    state.counters["cxx_start_ms"] = cxxFloor * 1e3;
    state.counters["work_per_otf2bdf"] = (cli - cxxFloor) / (otf2bdf - cFloor);
    state.counters["work_per_bare"] = (cli - cxxFloor) / (bare - cxxFloor);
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

BENCHMARK(BM_SideBySide16px)->Iterations(301)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliToFile)->Apply(ProcessRuns);
BENCHMARK(BM_CliToStdout)->Apply(ProcessRuns);
BENCHMARK(BM_BareFreeType)->Apply(ProcessRuns);
BENCHMARK(BM_OverlayAndConversion)->Arg(12)->Arg(72)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
