#include "font/file_write.h"

#include "font/file_write_held.h"
#include "font/temp_names.h"
#include "model/user_error.h"
#include "model/windows_reason.h"
#include "model/windows_text.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <windows.h>

namespace zw {

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, DWORD error) {
    throw UserError("Die Datei \"" + path + "\" " + what + ": " + WindowsReason(error) + ".");
}

// Another program has the file open without letting others replace it (an editor, a
// viewer, a virus scanner at work): said so, as the user can mend it by closing it.
[[noreturn]] void FailHeldOpen(const std::string& path) {
    throw UserError("Die Datei \"" + path +
                    "\" kann nicht überschrieben werden: ein anderes Programm hat sie geöffnet. "
                    "Bitte dort schließen und noch einmal versuchen.");
}

std::wstring Wide(const std::string& path) {
    const std::optional<std::wstring> wide = WideOf(path);
    if (!wide) {
        Fail(path, "kann nicht angelegt werden", ERROR_NO_UNICODE_TRANSLATION);
    }
    return *wide;
}

// Ctrl+C, Ctrl+Break, a closed console window and the end of the session end the process;
// a temporary file must not outlive them. Windows calls the handler on a thread of its
// own; the lock keeps it from the files and their list while they change together, and
// it keeps the lock, so that nothing changes after it has cleaned up.
CRITICAL_SECTION& StopsLock() {
    static CRITICAL_SECTION lock = [] {
        CRITICAL_SECTION made;
        InitializeCriticalSection(&made);
        return made;
    }();
    return lock;
}

TempNames<wchar_t, 4096> tempNames;

BOOL WINAPI RemoveTempFilesAndStop(DWORD) {
    EnterCriticalSection(&StopsLock());
    tempNames.removeAll([](const wchar_t* path) { DeleteFileW(path); });
    // The next handler, Windows' own, ends the process as it would have.
    return FALSE;
}

// The folder part of a name, with its separator: "" for a bare name, "C:" for "C:x.font".
std::wstring FolderPartOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator != std::wstring::npos) {
        return path.substr(0, separator + 1);
    }
    if (path.size() >= 2 && path[1] == L':') {
        return path.substr(0, 2);
    }
    return {};
}

struct FileId {
    DWORD volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) {
        return std::nullopt;
    }
    return FileId{info.dwVolumeSerialNumber,
                  (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// A file of this write beside the target, under a name of its own, removed again
// unless it was moved away: the new bytes before the replace, the old ones after it.
class TempFile {
  public:
    // Made and opened for writing; `error()` says why not.
    explicit TempFile(const std::wstring& target, const wchar_t* ending = L"") {
        static std::atomic<unsigned> counter{0};
        const std::wstring folder = FolderPartOf(target);
        const StopsHeld held;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::uint64_t seed = (GetTickCount64() << 20) ^
                                       (std::uint64_t{GetCurrentProcessId()} << 8) ^
                                       counter.fetch_add(1) ^ (std::uint64_t(attempt) << 40);
            wchar_t unique[17];
            for (int i = 0; i < 16; ++i) {
                unique[i] = L"0123456789abcdef"[(seed >> (4 * i)) & 0xF];
            }
            unique[16] = L'\0';
            name_ = folder + L".zeichenwerk-" + unique + ending;
            file_ = CreateFileW(name_.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file_ != INVALID_HANDLE_VALUE) {
                slot_ = tempNames.keep(std::wstring_view(name_),
                                       [] { SetConsoleCtrlHandler(RemoveTempFilesAndStop, TRUE); });
                made_ = true;
                return;
            }
            error_ = GetLastError();
            if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS) {
                return;
            }
        }
    }
    // A name only, for the replaced file to be moved to.
    struct NameOnly {};
    TempFile(const std::wstring& target, NameOnly) : TempFile(target, L".alt") {
        if (made_) {
            // Only its name is wanted; ReplaceFileW puts the old file there.
            closeFile();
            DeleteFileW(name_.c_str());
            gone_ = true;
        }
    }
    ~TempFile() {
        closeFile();
        const StopsHeld held;
        if (made_ && !gone_) {
            DeleteFileW(name_.c_str());
        }
        tempNames.forget(slot_, [] { SetConsoleCtrlHandler(RemoveTempFilesAndStop, FALSE); });
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool opened() const { return file_ != INVALID_HANDLE_VALUE; }
    bool made() const { return made_; }
    DWORD error() const { return error_; }
    HANDLE file() const { return file_; }
    const std::wstring& name() const { return name_; }
    bool closeFile() {
        if (file_ == INVALID_HANDLE_VALUE) {
            return true;
        }
        const bool closed = CloseHandle(file_) != 0;
        file_ = INVALID_HANDLE_VALUE;
        return closed;
    }
    // The name holds nothing of this write any more, or holds it again.
    void markGone() { gone_ = true; }
    void markThere() { gone_ = false; }

  private:
    std::wstring name_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    DWORD error_ = 0;
    int slot_ = -1;
    bool made_ = false;
    bool gone_ = false;
};

// Every byte into `file`; 0 or the error.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
        const DWORD chunk = static_cast<DWORD>(std::min(bytes.size() - written, kMostAtOnce));
        DWORD n = 0;
        if (!WriteFile(file, bytes.data() + written, chunk, &n, nullptr)) {
            return GetLastError();
        }
        written += n;
    }
    return 0;
}

// A name of Windows' device namespace: \\.\pipe\NAME, \\.\COM10 and the like.
bool InDeviceNamespace(const std::wstring& path) {
    return path.size() > 4 && (path[0] == L'\\' || path[0] == L'/') &&
           (path[1] == L'\\' || path[1] == L'/') && path[2] == L'.' &&
           (path[3] == L'\\' || path[3] == L'/');
}

bool HeldOpen(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_USER_MAPPED_FILE || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

} // namespace

struct PreparedWrite::State {
    enum class Kind {
        Replace, // a temporary file put in the target's place
        InPlace, // the file itself written into
        Device,  // a device or a pipe (NUL, CON, \\.\pipe\...), opened beforehand
    };
    enum class Done { Nothing, Moved, Replaced, Written };

    ~State() {
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }

    std::string path; // as given, for the messages
    std::wstring target;
    Kind kind = Kind::Replace;
    std::string_view bytes; // what commit() writes into a file or a device
    HANDLE file = INVALID_HANDLE_VALUE;
    std::optional<TempFile> temp;
    std::optional<TempFile> old; // where the replaced file waits until the write ends
    bool existed = false;
    std::optional<FileId> made; // the temporary file, to take back only it
    Done done = Done::Nothing;
};

PreparedWrite::PreparedWrite(const std::string& path, std::string_view bytes, Replace replace)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    s.target = Wide(path);

    const auto openDevice = [&] {
        s.file = CreateFileW(s.target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (s.file == INVALID_HANDLE_VALUE) {
            Fail(path, "kann nicht geöffnet werden", GetLastError());
        }
        s.kind = State::Kind::Device;
        s.bytes = bytes;
    };
    // A device of its own namespace is opened once, to be written into: a look at a pipe
    // of one instance first would take that instance.
    if (InDeviceNamespace(s.target)) {
        openDevice();
        return;
    }
    // What is there: nothing, a folder, a device or a pipe, or a file.
    HANDLE probe = CreateFileW(s.target.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION existing{};
    if (probe != INVALID_HANDLE_VALUE) {
        const DWORD type = GetFileType(probe);
        const bool known = type != FILE_TYPE_DISK || GetFileInformationByHandle(probe, &existing);
        const DWORD error = GetLastError();
        CloseHandle(probe);
        if (type != FILE_TYPE_DISK) {
            // Devices and pipes cannot be replaced, and must not be: they are written into.
            s.file =
                CreateFileW(s.target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (s.file == INVALID_HANDLE_VALUE) {
                Fail(path, "kann nicht geöffnet werden", GetLastError());
            }
            s.kind = State::Kind::Device;
            s.bytes = bytes;
            return;
        }
        if (!known) {
            Fail(path, "kann nicht überschrieben werden", error);
        }
        s.existed = true;
    } else {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            Fail(path,
                 HeldOpen(error) ? "kann nicht überschrieben werden" : "kann nicht angelegt werden",
                 error);
        }
    }
    if (s.existed && (existing.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw UserError("Die Datei \"" + path + "\" kann nicht angelegt werden: ist ein Ordner.");
    }
    // Replacing would take away a write-protected file as well; it says it is not to be
    // changed.
    if (s.existed && (existing.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throw UserError("Die Datei \"" + path +
                        "\" kann nicht überschrieben werden: sie ist schreibgeschützt.");
    }
    if (s.existed) {
        // Replacing the file needs the right to write it and to remove it, and no other
        // program holding it open without letting it go: asked now, before anything
        // changes, as the replace would be refused.
        HANDLE check = CreateFileW(s.target.c_str(), GENERIC_WRITE | DELETE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (check == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (HeldOpen(error)) {
                FailHeldOpen(path);
            }
            Fail(path, "kann nicht überschrieben werden", error);
        }
        CloseHandle(check);
    }
    const auto writeInto = [&] {
        s.file = CreateFileW(s.target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (s.file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (HeldOpen(error)) {
                FailHeldOpen(path);
            }
            Fail(path, "kann nicht überschrieben werden", error);
        }
        s.kind = State::Kind::InPlace;
        s.bytes = bytes;
    };
    const bool inPlace = replace == Replace::InPlaceWhereNeeded && s.existed;
    // A file with more than one name (a hard link on NTFS) would keep its old bytes
    // under the other names.
    if (inPlace && existing.nNumberOfLinks > 1) {
        writeInto();
        return;
    }

    s.temp.emplace(s.target);
    TempFile& temp = *s.temp;
    if (!temp.opened()) {
        if (inPlace && temp.error() == ERROR_ACCESS_DENIED) {
            s.temp.reset();
            writeInto();
            return;
        }
        Fail(path, "kann nicht angelegt werden", temp.error());
    }
    s.made = IdOf(temp.file());
    if (const DWORD error = WriteAll(temp.file(), bytes); error != 0) {
        Fail(path, "konnte nicht geschrieben werden", error);
    }
    if (!FlushFileBuffers(temp.file())) {
        Fail(path, "konnte nicht geschrieben werden", GetLastError());
    }
    if (!temp.closeFile()) {
        Fail(path, "konnte nicht geschrieben werden", GetLastError());
    }
    if (s.existed) {
        s.old.emplace(s.target, TempFile::NameOnly{});
    }
}

PreparedWrite::~PreparedWrite() = default;

bool PreparedWrite::renames() const {
    return state_->kind == State::Kind::Replace;
}

void PreparedWrite::commit() {
    State& s = *state_;
    if (s.done != State::Done::Nothing) {
        return;
    }
    switch (s.kind) {
    case State::Kind::Replace: {
        const wchar_t* temp = s.temp->name().c_str();
        if (s.existed && s.old && s.old->made()) {
            // The old file keeps its name until the new one has it, and then waits under
            // the other temporary name, so that it can be put back; the new file takes
            // over its attributes and its access rights.
            if (ReplaceFileW(s.target.c_str(), temp, s.old->name().c_str(),
                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
                s.temp->markGone();
                s.old->markThere();
                s.done = State::Done::Replaced;
                return;
            }
            const DWORD error = GetLastError();
            if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
                // The old file is under the backup name already: it goes back.
                MoveFileExW(s.old->name().c_str(), s.target.c_str(), MOVEFILE_WRITE_THROUGH);
                Fail(s.path, "konnte nicht geschrieben werden", error);
            }
            if (HeldOpen(error) || error == ERROR_ACCESS_DENIED) {
                if (HeldOpen(error)) {
                    FailHeldOpen(s.path);
                }
                Fail(s.path, "kann nicht überschrieben werden", error);
            }
            // Some file systems and shares cannot replace so (FAT, some network shares):
            // the new file is moved over the old one, which is then gone.
        }
        if (!MoveFileExW(temp, s.target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            if (HeldOpen(error)) {
                FailHeldOpen(s.path);
            }
            Fail(s.path, "konnte nicht geschrieben werden", error);
        }
        s.temp->markGone();
        s.done = State::Done::Moved;
        return;
    }
    case State::Kind::InPlace: {
        // The old bytes are overwritten, then cut where the new ones end.
        if (const DWORD error = WriteAll(s.file, s.bytes); error != 0) {
            Fail(s.path, "konnte nicht geschrieben werden", error);
        }
        if (!SetEndOfFile(s.file) || !FlushFileBuffers(s.file)) {
            Fail(s.path, "konnte nicht geschrieben werden", GetLastError());
        }
        break;
    }
    case State::Kind::Device:
        if (const DWORD error = WriteAll(s.file, s.bytes); error != 0) {
            Fail(s.path, "konnte nicht geschrieben werden", error);
        }
        break;
    }
    const HANDLE file = s.file;
    s.file = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file)) {
        Fail(s.path, "konnte nicht geschrieben werden", GetLastError());
    }
    s.done = State::Done::Written;
}

void PreparedWrite::takeBack() noexcept {
    State& s = *state_;
    if (s.done == State::Done::Replaced) {
        if (ReplaceFileW(s.target.c_str(), s.old->name().c_str(), nullptr,
                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) ||
            MoveFileExW(s.old->name().c_str(), s.target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            s.old->markGone();
            s.done = State::Done::Nothing;
        }
    } else if (s.done == State::Done::Moved && !s.existed) {
        HANDLE now = CreateFileW(s.target.c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (now != INVALID_HANDLE_VALUE) {
            const std::optional<FileId> id = IdOf(now);
            CloseHandle(now);
            if (id && s.made && *id == *s.made) {
                DeleteFileW(s.target.c_str());
            }
        }
        s.done = State::Done::Nothing;
    }
}

struct StopsHeld::Before {};

StopsHeld::StopsHeld() {
    EnterCriticalSection(&StopsLock());
}

StopsHeld::~StopsHeld() {
    LeaveCriticalSection(&StopsLock());
}

} // namespace zw
