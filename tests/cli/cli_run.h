#pragma once
// Runs zeichenwerk-cli as a child process and keeps what it printed and its exit code.

#include "support/file_bytes.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zw::testing {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// How the program starts besides its arguments.
struct CliStart {
    std::filesystem::path folder; // its working folder; empty: the test's own
    // Its descriptors that are the test's own open ones instead of the captures or
    // closed ones: program descriptor -> the test's descriptor, or -1 for closed
    // (POSIX only).
    std::map<int, int> descriptors;
    // Another program to start instead of zeichenwerk-cli, such as a shell.
    std::string program;
    // Variables of its environment besides the test's own, as "NAME=value".
    std::vector<std::string> environment;
};

} // namespace zw::testing

// StartedCli, StartCli, FinishCli and RunCli, for the system the tests run on.
#ifdef _WIN32
#include "cli_run_windows.h"
#else
#include "cli_run_posix.h"
#endif
