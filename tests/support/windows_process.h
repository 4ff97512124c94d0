#pragma once
// Starting a program on Windows with its standard handles given, for the tests' runs of
// zeichenwerk-cli and of the build machine's tools (Windows only).

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace zw::testing {

inline std::wstring WideText(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// One argument as the C library's start-up code splits a command line: in quotes, a
// quote escaped, and the backslashes before a quote doubled.
inline std::wstring QuotedArgument(const std::wstring& arg) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            quoted.append(2 * backslashes + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

inline HANDLE InheritableFile(const std::filesystem::path& path, DWORD access, DWORD creation) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return file;
}

// Starts `program` with the arguments; standard input from NUL, output and error into
// the files. The process handle, to wait for.
inline HANDLE StartProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& out, const std::filesystem::path& err,
                           const std::filesystem::path& folder = {},
                           const std::vector<std::string>& environment = {}) {
    std::wstring commandLine = QuotedArgument(WideText(program));
    for (const std::string& arg : args) {
        commandLine += L" " + QuotedArgument(WideText(arg));
    }
    std::wstring block;
    if (!environment.empty()) {
        for (const std::string& variable : environment) {
            block += WideText(variable);
            block += L'\0';
        }
        wchar_t* inherited = GetEnvironmentStringsW();
        for (const wchar_t* at = inherited; *at != L'\0'; at += wcslen(at) + 1) {
            block += at;
            block += L'\0';
        }
        FreeEnvironmentStringsW(inherited);
        block += L'\0';
    }
    HANDLE input = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
    HANDLE output = InheritableFile(out, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE error = InheritableFile(err, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                       environment.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT,
                       environment.empty() ? nullptr : block.data(),
                       folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    CloseHandle(input);
    CloseHandle(output);
    CloseHandle(error);
    if (!started) {
        throw std::runtime_error("cannot start " + program);
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

// Waits for the process to end: its exit code.
inline int FinishProcess(HANDLE process) {
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return static_cast<int>(code);
}

} // namespace zw::testing
