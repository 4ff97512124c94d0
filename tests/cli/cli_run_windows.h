#pragma once
// Starting and waiting for a program on Windows, for cli_run.h.

#include "support/windows_process.h"

namespace zw::testing {

// A run that was started and has not been waited for.
struct StartedCli {
    HANDLE process = nullptr;
    std::filesystem::path outPath;
    std::filesystem::path errPath;
};

// Starts the program; `scratch` is a folder for the two capture files. A program's own
// descriptors (CliStart::descriptors) are POSIX's alone.
inline StartedCli StartCli(const std::vector<std::string>& args,
                           const std::filesystem::path& scratch, const CliStart& start = {}) {
    if (!start.descriptors.empty()) {
        throw std::logic_error("descriptors are handed to a program on POSIX only");
    }
    StartedCli started{nullptr, scratch / "cli-stdout", scratch / "cli-stderr"};
    const std::string program = start.program.empty() ? ZW_CLI_PATH : start.program;
    started.process = StartProcess(program, args, started.outPath, started.errPath, start.folder,
                                   start.environment);
    return started;
}

// Waits for the run to end. The capture files are removed again.
inline CliRun FinishCli(const StartedCli& started) {
    CliRun run;
    run.exitCode = FinishProcess(started.process);
    run.out = FileBytes(started.outPath);
    run.err = FileBytes(started.errPath);
    std::filesystem::remove(started.outPath);
    std::filesystem::remove(started.errPath);
    return run;
}

// `scratch` is a folder for the two capture files; they are removed again.
inline CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                     const CliStart& start = {}) {
    return FinishCli(StartCli(args, scratch, start));
}

} // namespace zw::testing
