#pragma once
// RunTool on POSIX, for run_tool.h.

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace zw::testing {

// Runs a tool with its output thrown away; throws when it fails.
inline void RunTool(std::vector<std::string> argv, const std::string& into = "") {
    const std::string output = into.empty() ? "/dev/null" : into;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> pointers;
    for (std::string& arg : argv) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int started =
        posix_spawn(&pid, argv.front().c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (started != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the tool " + argv.front() + " failed");
    }
}

// What the POSIX shell prints for `script`.
inline std::string PosixShellOutput(const std::string& script) {
    std::string out;
    FILE* shell = popen(script.c_str(), "r");
    if (shell == nullptr) {
        return out;
    }
    char buffer[256];
    while (const std::size_t read = fread(buffer, 1, sizeof buffer, shell)) {
        out.append(buffer, read);
    }
    pclose(shell);
    return out;
}

} // namespace zw::testing
