#include "model/readable_file.h"

#include "model/system_reason.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zw {

struct ReadableFile::Handle {
    int fd = -1;
    ~Handle() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

namespace {

// The end of a German sentence about a file whose reading failed with `error`.
std::string ReadFailure(int error) {
    return std::string("lässt sich nicht lesen: ") + SystemReason(error) + ".";
}

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Folder;
    }
    if (S_ISFIFO(mode)) {
        return FileKind::Pipe;
    }
    if (S_ISSOCK(mode)) {
        return FileKind::Socket;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return FileKind::Device;
    }
    return FileKind::Other;
}

} // namespace

ReadableFile::ReadableFile(const std::string& path) : handle_(std::make_unique<Handle>()) {
    // Without O_NONBLOCK, opening a FIFO with no writer would wait for one for ever.
    handle_->fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle_->fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            refusal_ = "gibt es nicht.";
        } else if (error == EACCES || error == EPERM) {
            refusal_ = "darf nicht gelesen werden (keine Leseberechtigung).";
        } else if (error == ENXIO || error == ENODEV) {
            // What open() says of a socket, or of a device without its driver.
            refusal_ = "ist keine gewöhnliche Datei (ein Socket oder ein Gerät ohne Treiber) "
                       "und lässt sich nicht öffnen.";
        } else {
            refusal_ = std::string("lässt sich nicht öffnen: ") + SystemReason(error) + ".";
        }
        return;
    }
    struct stat info {};
    if (fstat(handle_->fd, &info) != 0) {
        refusal_ = ReadFailure(errno);
        return;
    }
    kind_ = KindOf(info.st_mode);
    stamp_ = {static_cast<std::uint64_t>(info.st_dev),
              static_cast<std::uint64_t>(info.st_ino),
              static_cast<std::uint64_t>(info.st_size),
              info.st_mtim.tv_sec,
              info.st_mtim.tv_nsec,
              info.st_ctim.tv_sec,
              info.st_ctim.tv_nsec};
    if (kind_ == FileKind::Folder) {
        refusal_ = "ist ein Ordner.";
    }
}

ReadableFile::~ReadableFile() = default;

std::size_t ReadableFile::read(unsigned char* into, std::size_t count, std::string& failure) {
    for (;;) {
        const ssize_t n = ::read(handle_->fd, into, count);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            failure = ReadFailure(errno);
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
}

} // namespace zw
