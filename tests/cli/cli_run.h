#pragma once
// Runs zeichenwerk-cli as a child process and keeps what it printed and its exit code.

#include "support/file_bytes.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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
    // closed ones: program descriptor -> the test's descriptor, or -1 for closed.
    std::map<int, int> descriptors;
    // Another program to start instead of zeichenwerk-cli, such as a shell.
    std::string program;
    // Variables of its environment besides the test's own, as "NAME=value".
    std::vector<std::string> environment;
};

// `scratch` is a folder for the two capture files; they are removed again.
inline CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                     const CliStart& start = {}) {
    const std::filesystem::path outPath = scratch / "cli-stdout";
    const std::filesystem::path errPath = scratch / "cli-stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    for (const auto& [fd, own] : start.descriptors) {
        if (own < 0) {
            posix_spawn_file_actions_addclose(&actions, fd);
        } else {
            posix_spawn_file_actions_adddup2(&actions, own, fd);
        }
    }
    if (!start.folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, start.folder.c_str());
    }
    const std::string program = start.program.empty() ? ZW_CLI_PATH : start.program;
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    std::vector<std::string> variables = start.environment;
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    for (char** inherited = environ; *inherited != nullptr; ++inherited) {
        environment.push_back(*inherited);
    }
    environment.push_back(nullptr);
    pid_t pid = 0;
    const int rc =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    CliRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = FileBytes(outPath);
    run.err = FileBytes(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

} // namespace zw::testing
