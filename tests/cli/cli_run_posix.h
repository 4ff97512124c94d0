#pragma once
// Starting and waiting for a program on POSIX, for cli_run.h.

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zw::testing {

// A run that was started and has not been waited for.
struct StartedCli {
    pid_t pid = -1;
    std::filesystem::path outPath;
    std::filesystem::path errPath;
};

// Starts the program; `scratch` is a folder for the two capture files. The signals a run
// is stopped with do what they do by default in the child, whatever the test inherited.
inline StartedCli StartCli(const std::vector<std::string>& args,
                           const std::filesystem::path& scratch, const CliStart& start = {}) {
    StartedCli started{-1, scratch / "cli-stdout", scratch / "cli-stderr"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, started.outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, started.errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
        sigaddset(&defaults, signal);
    }
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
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
    const int rc = posix_spawn(&started.pid, program.c_str(), &actions, &attributes,
                               pointers.data(), environment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    return started;
}

// Waits for the run to end; a run ended by signal N has the exit code 128 + N, as a
// shell shows it. The capture files are removed again.
inline CliRun FinishCli(const StartedCli& started) {
    int status = 0;
    waitpid(started.pid, &status, 0);
    CliRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
