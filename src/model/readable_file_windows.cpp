#include "model/readable_file.h"

#include "model/windows_reason.h"
#include "model/windows_text.h"

#include <algorithm>
#include <optional>
#include <windows.h>

namespace zw {

struct ReadableFile::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
};

namespace {

std::string ReadFailure(DWORD error) {
    return "lässt sich nicht lesen: " + WindowsReason(error) + ".";
}

// FILETIME counts 100 ns since 1601.
void SplitTime(LARGE_INTEGER time, std::int64_t& seconds, long& nanoseconds) {
    seconds = time.QuadPart / 10000000;
    nanoseconds = static_cast<long>(time.QuadPart % 10000000) * 100;
}

} // namespace

ReadableFile::ReadableFile(const std::string& path) : handle_(std::make_unique<Handle>()) {
    const std::optional<std::wstring> wide = WideOf(path);
    if (!wide) {
        refusal_ = "lässt sich nicht öffnen: " + WindowsReason(ERROR_NO_UNICODE_TRANSLATION) + ".";
        return;
    }
    // Others may go on reading, writing and even replacing the file meanwhile, as on
    // POSIX; a folder opens too, so that it is named as one.
    handle_->file = CreateFileW(wide->c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle_->file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH ||
            error == ERROR_BAD_NET_NAME) {
            refusal_ = "gibt es nicht.";
        } else if (error == ERROR_ACCESS_DENIED) {
            refusal_ = "darf nicht gelesen werden (keine Leseberechtigung).";
        } else {
            refusal_ = "lässt sich nicht öffnen: " + WindowsReason(error) + ".";
        }
        return;
    }
    switch (GetFileType(handle_->file)) {
    case FILE_TYPE_CHAR:
        kind_ = FileKind::Device; // NUL, CON, COM1, ...
        return;
    case FILE_TYPE_PIPE:
        kind_ = FileKind::Pipe;
        return;
    case FILE_TYPE_DISK:
        break;
    default:
        kind_ = FileKind::Other;
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO times{};
    if (!GetFileInformationByHandle(handle_->file, &info) ||
        !GetFileInformationByHandleEx(handle_->file, FileBasicInfo, &times, sizeof times)) {
        refusal_ = ReadFailure(GetLastError());
        return;
    }
    stamp_.volume = info.dwVolumeSerialNumber;
    stamp_.file = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    stamp_.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    SplitTime(times.LastWriteTime, stamp_.modifiedSeconds, stamp_.modifiedNanoseconds);
    SplitTime(times.ChangeTime, stamp_.changedSeconds, stamp_.changedNanoseconds);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        kind_ = FileKind::Folder;
        refusal_ = "ist ein Ordner.";
        return;
    }
    kind_ = FileKind::Regular;
}

ReadableFile::~ReadableFile() = default;

std::size_t ReadableFile::read(unsigned char* into, std::size_t count, std::string& failure) {
    constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
    DWORD got = 0;
    if (!ReadFile(handle_->file, into, static_cast<DWORD>(std::min(count, kMostAtOnce)), &got,
                  nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
            return 0;
        }
        failure = ReadFailure(error);
        return 0;
    }
    return got;
}

} // namespace zw
