#pragma once
// RunTool under Wine, for run_tool.h: the tools are the build machine's own programs,
// which Wine starts as it starts Windows programs; the test's file names are handed to
// them as the build machine's names (wine_get_unix_file_name). On a Windows without Wine
// the tools are not there.

#include "support/file_bytes.h"
#include "support/windows_process.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zw::testing {

// The build machine's name of a Windows name, through Wine; the name itself when it is
// none (an option, a name of the build machine already).
inline std::string BuildMachineName(const std::string& name) {
    const bool windowsName = (name.size() > 2 && name[1] == ':') || name.rfind("\\\\", 0) == 0;
    if (!windowsName) {
        return name;
    }
    using UnixName = char*(CDECL*)(LPCWSTR);
    static const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr) {
        throw std::runtime_error("the build machine's tools run only under Wine");
    }
    char* converted = unixName(WideText(name).c_str());
    if (converted == nullptr) {
        throw std::runtime_error("no build machine's name for " + name);
    }
    std::string result(converted);
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

// Wine starts the build machine's programs, but its process handle does not wait for
// them: a shell runs the command and leaves its exit status in a file, which is waited
// for. The command's standard output goes into `output` (a build machine's name).
inline int RunOnBuildMachine(const std::vector<std::string>& argv, const std::string& output) {
    static int runs = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path status =
        std::filesystem::path(temp) / ("zw-tool-" + std::to_string(GetCurrentProcessId()) + "-" +
                                       std::to_string(runs++) + ".status");
    std::filesystem::remove(status);
    const std::string statusName = BuildMachineName(status.string());
    std::vector<std::string> args = {"-c",
                                     "\"$@\" >\"$0\" 2>/dev/null; echo $? >'" + statusName +
                                         ".new'; mv '" + statusName + ".new' '" + statusName + "'",
                                     output};
    args.insert(args.end(), argv.begin(), argv.end());
    FinishProcess(StartProcess("/bin/sh", args, "NUL", "NUL"));
    for (int waited = 0; !std::filesystem::exists(status); ++waited) {
        if (waited == 60000) {
            throw std::runtime_error("the tool " + argv.front() + " did not end");
        }
        Sleep(1);
    }
    const std::string code = FileBytes(status);
    std::filesystem::remove(status);
    return std::stoi(code);
}

inline void RunTool(std::vector<std::string> argv, const std::string& into = "") {
    for (std::size_t i = 1; i < argv.size(); ++i) {
        argv[i] = BuildMachineName(argv[i]);
    }
    const std::string output = into.empty() ? "/dev/null" : BuildMachineName(into);
    if (RunOnBuildMachine(argv, output) != 0) {
        throw std::runtime_error("the tool " + argv.front() + " failed");
    }
}

// What the build machine's POSIX shell prints for `script`.
inline std::string PosixShellOutput(const std::string& script) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path out =
        std::filesystem::path(temp) / ("zw-shell-" + std::to_string(GetCurrentProcessId()));
    RunOnBuildMachine({"/bin/sh", "-c", script}, BuildMachineName(out.string()));
    std::string printed = FileBytes(out);
    std::filesystem::remove(out);
    return printed;
}

} // namespace zw::testing
