#include "font/file_write.h"

#include "font/file_write_held.h"
#include "font/posix_names.h"
#include "font/temp_names.h"
#include "model/system_reason.h"
#include "model/user_error.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zw {

using posix::FolderOf;
using posix::FollowLinks;
using posix::Target;

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
    throw UserError("Die Datei \"" + path + "\" " + what + ": " + SystemReason(error) + ".");
}

// The mode a newly created file would get, so the rename does not leave a
// private 0600 file where the user expects an ordinary one.
mode_t CreationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The signals that end a run from outside (Ctrl-C, kill, a closed terminal) or while it
// writes into a pipe nobody reads any more. A temporary file must not outlive them.
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr std::size_t kSignalCount = std::size(kCleanupSignals);

TempNames<char, PATH_MAX> tempNames;
struct sigaction actionsBefore[kSignalCount];
bool handled[kSignalCount] = {};

// Runs in a signal handler: only unlink, sigaction, sigprocmask and raise. The signal
// is raised again with its default action, so the exit status still shows it.
void RemoveTempFilesAndStop(int signal) {
    tempNames.removeAll([](const char* path) { unlink(path); });
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
}

// Only signals that would end the process anyway are taken over: one the program ignores
// (nohup) or handles itself stays as it is. The handler is there only while a temporary
// file is, so a window that saves keeps its own signal handling otherwise.
void TakeOverSignals() {
    struct sigaction handler {};
    handler.sa_handler = RemoveTempFilesAndStop;
    sigemptyset(&handler.sa_mask);
    for (const int signal : kCleanupSignals) {
        sigaddset(&handler.sa_mask, signal);
    }
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        handled[i] = sigaction(kCleanupSignals[i], nullptr, &actionsBefore[i]) == 0 &&
                     (actionsBefore[i].sa_flags & SA_SIGINFO) == 0 &&
                     actionsBefore[i].sa_handler == SIG_DFL &&
                     sigaction(kCleanupSignals[i], &handler, nullptr) == 0;
    }
}

void GiveBackSignals() {
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        if (handled[i]) {
            sigaction(kCleanupSignals[i], &actionsBefore[i], nullptr);
        }
    }
}

// Owns the temporary file while its name holds a file of this write: the new bytes
// before the rename, the old file after two files were swapped.
class TempFile {
  public:
    explicit TempFile(const std::string& target)
        : name_(FolderOf(target) + "/.zeichenwerk-XXXXXX") {
        const StopsHeld held;
        fd_ = mkostemp(name_.data(), O_CLOEXEC);
        error_ = errno;
        if (fd_ >= 0) {
            slot_ = tempNames.keep(std::string_view(name_), TakeOverSignals);
        }
    }
    ~TempFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
        const StopsHeld held;
        if (!gone_ && slot_ != kNotMade) {
            unlink(name_.c_str());
        }
        tempNames.forget(slot_, GiveBackSignals);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool opened() const { return fd_ >= 0; }
    int error() const { return error_; } // why it could not be made
    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    int closeFile() {
        const int rc = close(fd_);
        fd_ = -1;
        return rc;
    }
    // The name holds nothing of this write any more: it was renamed away.
    void markGone() { gone_ = true; }

  private:
    static constexpr int kNotMade = -2;
    std::string name_;
    int fd_ = -1;
    int error_ = 0;
    int slot_ = kNotMade;
    bool gone_ = false;
};

// Every byte into `fd`, across short writes and interruptions; 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// A file replaced by a process of another user (root's, say) stays its owner's; where
// the owner cannot be given, the group still may be.
int KeepOwner(int fd, const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) == 0) {
        return 0;
    }
    if (errno != EPERM) {
        return errno;
    }
    if (fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM) {
        return errno;
    }
    return 0;
}

} // namespace

struct PreparedWrite::State {
    enum class Kind {
        Rename,     // a temporary file renamed over the target
        InPlace,    // the file itself written into
        Descriptor, // an open descriptor of this process written into
        Device,     // a device or a pipe, opened beforehand
    };
    enum class Done { Nothing, Renamed, Swapped, Written };

    ~State() {
        if ((kind == Kind::InPlace || kind == Kind::Device) && fd >= 0) {
            close(fd);
        }
    }

    std::string path;   // as given, for the messages
    std::string target; // after the links
    Kind kind = Kind::Rename;
    std::string_view bytes; // what commit() writes into a file, a descriptor or a device
    int fd = -1;            // the one written into; for Descriptor not owned
    std::optional<TempFile> temp;
    bool existed = false;
    // The temporary file, so that only it is removed when a new file is taken back.
    dev_t device = 0;
    ino_t inode = 0;
    Done done = Done::Nothing;
};

PreparedWrite::PreparedWrite(const std::string& path, std::string_view bytes, Replace replace)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    int linkError = 0;
    const std::optional<Target> target = FollowLinks(path, linkError);
    if (!target) {
        Fail(path, "kann nicht angelegt werden", linkError);
    }
    if (target->descriptor) {
        // Checked now, so that a closed descriptor stops the run before a file is renamed.
        // A descriptor opened with O_PATH only holds its number (zeichenwerk-cli keeps a
        // closed standard descriptor so): neither read nor written, it counts as closed.
        const int flags = fcntl(*target->descriptor, F_GETFL);
        if (flags < 0 || (flags & O_PATH) != 0) {
            Fail(path, "konnte nicht geschrieben werden", flags < 0 ? errno : EBADF);
        }
        // Open, but for reading only ("7< file", standard input): EBADF would call it
        // closed.
        if ((flags & O_ACCMODE) == O_RDONLY) {
            throw UserError("Die Datei \"" + path +
                            "\" konnte nicht geschrieben werden: der Dateideskriptor " +
                            std::to_string(*target->descriptor) + " ist nur zum Lesen geöffnet.");
        }
        s.kind = State::Kind::Descriptor;
        s.fd = *target->descriptor;
        s.bytes = bytes;
        return;
    }
    s.target = target->path;

    struct stat existing {};
    s.existed = stat(s.target.c_str(), &existing) == 0;
    if (s.existed && S_ISDIR(existing.st_mode)) {
        Fail(path, "kann nicht angelegt werden", EISDIR);
    }
    const auto writeInto = [&](State::Kind kind, int flags, const char* failure) {
        s.fd = open(s.target.c_str(), O_WRONLY | O_CLOEXEC | flags);
        if (s.fd < 0) {
            Fail(path, failure, errno);
        }
        s.kind = kind;
        s.bytes = bytes;
    };
    // Devices and pipes (a terminal, a FIFO) cannot be replaced by a rename, and must
    // not be: they are written into directly.
    if (s.existed && !S_ISREG(existing.st_mode)) {
        writeInto(State::Kind::Device, O_TRUNC, "kann nicht geöffnet werden");
        return;
    }
    // Renaming would replace a write-protected file as well; refuse it as
    // writing into it would be refused. Root passes access() whatever the mode, so a
    // file without any write bit is refused by its mode: it says it is not to be changed.
    if (s.existed && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        throw UserError("Die Datei \"" + path +
                        "\" kann nicht überschrieben werden: sie ist schreibgeschützt.");
    }
    if (s.existed && access(s.target.c_str(), W_OK) != 0) {
        Fail(path, "kann nicht überschrieben werden", errno);
    }
    const bool inPlace = replace == Replace::InPlaceWhereNeeded && s.existed;
    if (inPlace && existing.st_nlink > 1) {
        writeInto(State::Kind::InPlace, 0, "kann nicht überschrieben werden");
        return;
    }

    s.temp.emplace(s.target);
    TempFile& temp = *s.temp;
    if (!temp.opened()) {
        if (inPlace && (temp.error() == EACCES || temp.error() == EROFS)) {
            s.temp.reset();
            writeInto(State::Kind::InPlace, 0, "kann nicht überschrieben werden");
            return;
        }
        Fail(path, "kann nicht angelegt werden", temp.error());
    }
    if (s.existed) {
        if (const int error = KeepOwner(temp.fd(), existing); error != 0) {
            Fail(path, "kann nicht angelegt werden", error);
        }
    }
    // After the owner: giving a file away clears its set-user-ID bit.
    const mode_t mode = s.existed ? (existing.st_mode & 07777) : CreationMode();
    if (fchmod(temp.fd(), mode) != 0) {
        Fail(path, "kann nicht angelegt werden", errno);
    }
    struct stat made {};
    if (fstat(temp.fd(), &made) != 0) {
        Fail(path, "kann nicht angelegt werden", errno);
    }
    s.device = made.st_dev;
    s.inode = made.st_ino;

    if (const int error = WriteAll(temp.fd(), bytes); error != 0) {
        Fail(path, "konnte nicht geschrieben werden", error);
    }
    if (fsync(temp.fd()) != 0) {
        Fail(path, "konnte nicht geschrieben werden", errno);
    }
    if (temp.closeFile() != 0) {
        Fail(path, "konnte nicht geschrieben werden", errno);
    }
}

PreparedWrite::~PreparedWrite() = default;

bool PreparedWrite::renames() const {
    return state_->kind == State::Kind::Rename;
}

void PreparedWrite::commit() {
    State& s = *state_;
    if (s.done != State::Done::Nothing) {
        return;
    }
    switch (s.kind) {
    case State::Kind::Rename:
        // Swapped, the old file stays under the temporary name until this write ends,
        // so that it can be put back; a file system that cannot swap, or a C library
        // without the call (the WebAssembly build's), gets a plain rename.
#ifdef RENAME_EXCHANGE
        if (renameat2(AT_FDCWD, s.temp->name().c_str(), AT_FDCWD, s.target.c_str(),
                      RENAME_EXCHANGE) == 0) {
            s.done = State::Done::Swapped;
            return;
        }
#endif
        if (rename(s.temp->name().c_str(), s.target.c_str()) != 0) {
            Fail(s.path, "konnte nicht geschrieben werden", errno);
        }
        s.temp->markGone();
        s.done = State::Done::Renamed;
        return;
    case State::Kind::InPlace:
        // The old bytes are overwritten, then cut where the new ones end.
        if (const int error = WriteAll(s.fd, s.bytes); error != 0) {
            Fail(s.path, "konnte nicht geschrieben werden", error);
        }
        if (ftruncate(s.fd, static_cast<off_t>(s.bytes.size())) != 0 || fsync(s.fd) != 0) {
            Fail(s.path, "konnte nicht geschrieben werden", errno);
        }
        break;
    case State::Kind::Descriptor:
    case State::Kind::Device:
        if (const int error = WriteAll(s.fd, s.bytes); error != 0) {
            Fail(s.path, "konnte nicht geschrieben werden", error);
        }
        break;
    }
    if (s.kind != State::Kind::Descriptor) {
        const int fd = s.fd;
        s.fd = -1;
        if (close(fd) != 0) {
            Fail(s.path, "konnte nicht geschrieben werden", errno);
        }
    }
    s.done = State::Done::Written;
}

void PreparedWrite::takeBack() noexcept {
    State& s = *state_;
    if (s.done == State::Done::Swapped) {
        if (rename(s.temp->name().c_str(), s.target.c_str()) == 0) {
            s.temp->markGone();
            s.done = State::Done::Nothing;
        }
    } else if (s.done == State::Done::Renamed && !s.existed) {
        struct stat now {};
        if (lstat(s.target.c_str(), &now) == 0 && now.st_dev == s.device && now.st_ino == s.inode) {
            unlink(s.target.c_str());
        }
        s.done = State::Done::Nothing;
    }
}

struct StopsHeld::Before {
    sigset_t mask;
};

StopsHeld::StopsHeld() : before_(std::make_unique<Before>()) {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kCleanupSignals) {
        sigaddset(&set, signal);
    }
    pthread_sigmask(SIG_BLOCK, &set, &before_->mask);
}

StopsHeld::~StopsHeld() {
    pthread_sigmask(SIG_SETMASK, &before_->mask, nullptr);
}

} // namespace zw
