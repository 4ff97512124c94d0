// The start of the window program until its window is on the screen (window_start, the
// program's own start ended at the first expose), beside a bare Qt Widgets window with a
// label and a line edit ended the same way (bare_window). Both run as processes of their
// own on Qt's offscreen platform, one after the other in every round, each round starting
// with the other one, so that a change of the machine's load falls on both alike; the
// counters are the medians of the rounds and `per_bare` the ratio of the medians.
//
// With ZW_OTHER_WINDOW_START naming another build's window_start (the one before a
// change), that one runs in the same rounds too, and `other_ms` and `other_per_bare`
// are its figures.
//
// Instructions are counted over each whole process with
//     QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind build/bench/window_start
// and the same for build/bench/bare_window.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Wall time of one run of a program that must end with status 0, its output dropped.
double RunSeconds(const char* program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto stop = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(std::string(program) + " failed");
    }
    return std::chrono::duration<double>(stop - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_WindowShown(benchmark::State& state) {
    std::vector<const char*> programs = {ZW_WINDOW_START_PATH, ZW_BARE_WINDOW_PATH};
    const char* other = std::getenv("ZW_OTHER_WINDOW_START");
    if (other != nullptr && *other != '\0') {
        programs.push_back(other);
    }
    const std::size_t count = programs.size();
    std::vector<std::vector<double>> seconds(count);
    std::size_t first = 0;
    for (auto _ : state) {
        // Each round starts with the next program.
        first = (first + 1) % count;
        double round = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t program = (first + i) % count;
            const double run = RunSeconds(programs[program]);
            seconds[program].push_back(run);
            if (program < 2) {
                round += run;
            }
        }
        state.SetIterationTime(round);
    }
    const double window = Median(seconds[0]);
    const double bare = Median(seconds[1]);
    state.counters["window_ms"] = window * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["per_bare"] = window / bare;
    if (count > 2) {
        const double others = Median(seconds[2]);
        state.counters["other_ms"] = others * 1e3;
        state.counters["other_per_bare"] = others / bare;
    }
}

} // namespace

BENCHMARK(BM_WindowShown)->Iterations(51)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[]) {
    // Both programs draw into memory; QT_QPA_PLATFORM given by the caller still wins.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
