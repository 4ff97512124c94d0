#include "font/same_file.h"

#include "model/windows_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <windows.h>

namespace zw {

namespace {

// The command line's name of standard output ("-" is compared as it): on Windows it
// leads to no file, but to whatever standard output is.
constexpr const char* kStandardOutput = "/dev/stdout";

// What a name is as a file, for telling two names apart before either is written: the
// volume's serial number and the file's number on it for what is there; for a file not
// there yet, its folder's and its name in capitals (Windows compares names so); for a
// device, its full name.
struct FileIdentity {
    DWORD volume = 0;
    std::uint64_t index = 0;
    std::wstring name;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOfHandle(HANDLE file) {
    if (GetFileType(file) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber,
                        (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                        {}};
}

std::optional<FileIdentity> IdentityOfThere(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<FileIdentity> identity = IdentityOfHandle(file);
    if (!identity && GetFileType(file) != FILE_TYPE_UNKNOWN) {
        // NUL, CON, a pipe: one device whatever the spelling ("nul", "NUL", "C:\nul").
        wchar_t full[1024];
        const DWORD length = GetFullPathNameW(path.c_str(), 1024, full, nullptr);
        if (length > 0 && length < 1024) {
            std::wstring name(full, length);
            CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
            identity = FileIdentity{0, 0, L"device:" + name};
        }
    }
    CloseHandle(file);
    return identity;
}

// A name of Windows' device namespace (\\.\pipe\NAME, \\.\COM10): a look at a
// pipe of one instance would take that instance from the write, so it is known by its
// name alone.
bool InDeviceNamespace(const std::wstring& path) {
    return path.size() > 4 && (path[0] == L'\\' || path[0] == L'/') &&
           (path[1] == L'\\' || path[1] == L'/') && path[2] == L'.' &&
           (path[3] == L'\\' || path[3] == L'/');
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    if (path == kStandardOutput) {
        return IdentityOfHandle(GetStdHandle(STD_OUTPUT_HANDLE));
    }
    const std::optional<std::wstring> wide = WideOf(path);
    if (!wide) {
        return std::nullopt;
    }
    if (InDeviceNamespace(*wide)) {
        std::wstring name = L"\\\\.\\" + wide->substr(4);
        std::replace(name.begin(), name.end(), L'/', L'\\');
        CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
        return FileIdentity{0, 0, L"device:" + name};
    }
    if (std::optional<FileIdentity> there = IdentityOfThere(*wide)) {
        return there;
    }
    // Not there yet: the folder it would be made in, and its name there.
    wchar_t full[32768];
    wchar_t* name = nullptr;
    const DWORD length = GetFullPathNameW(wide->c_str(), 32768, full, &name);
    if (length == 0 || length >= 32768 || name == nullptr || name == full) {
        return std::nullopt;
    }
    std::wstring fileName(name);
    const std::wstring folder(full, static_cast<std::size_t>(name - full));
    std::optional<FileIdentity> identity = IdentityOfThere(folder);
    if (!identity) {
        return std::nullopt;
    }
    CharUpperBuffW(fileName.data(), static_cast<DWORD>(fileName.size()));
    identity->name = fileName;
    return identity;
}

} // namespace

bool SameFile(const std::string& first, const std::string& second) {
    if (first == second) {
        return true;
    }
    const std::optional<FileIdentity> a = IdentityOf(first);
    const std::optional<FileIdentity> b = IdentityOf(second);
    return a && b && *a == *b;
}

bool NamesOpenDescriptor(const std::string& path) {
    return path == kStandardOutput;
}

} // namespace zw
