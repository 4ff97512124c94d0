#pragma once
// RunTool under Wine, for run_tool.h: the tools are the build machine's own programs,
// which Wine starts as it starts Windows programs; the test's file names are handed to
// them as the build machine's names (wine_get_unix_file_name). On a Windows without Wine
// the tools are not there.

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

inline void RunTool(std::vector<std::string> argv, const std::string& into = "") {
    const std::string program = argv.front();
    std::vector<std::string> args;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        args.push_back(BuildMachineName(argv[i]));
    }
    const std::filesystem::path output = into.empty() ? "NUL" : into;
    const int code = FinishProcess(StartProcess(program, args, output, "NUL"));
    if (code != 0) {
        throw std::runtime_error("the tool " + program + " failed");
    }
}

} // namespace zw::testing
