#include "font/font_file.h"

#include "font/system_reason.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace zw {

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<std::string> SplitMemoLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch != '\n' && ch != '\r') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        i += (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
    throw std::runtime_error("Die Datei \"" + path + "\" " + what + ": " + SystemReason(error) +
                             ".");
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a newly created file would get, so the rename does not leave a
// private 0600 file where the user expects an ordinary one.
mode_t CreationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Owns the temporary file until it has been renamed into place.
class TempFile {
  public:
    explicit TempFile(const std::string& target)
        : name_(FolderOf(target) + "/.zeichenwerk-XXXXXX") {
        fd_ = mkstemp(name_.data());
    }
    ~TempFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
        if (!renamed_) {
            unlink(name_.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool opened() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    int closeFile() {
        const int rc = close(fd_);
        fd_ = -1;
        return rc;
    }
    void markRenamed() { renamed_ = true; }

  private:
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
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

// Devices and pipes (/dev/stdout, a FIFO) cannot be replaced by a rename, and
// must not be: they are written into directly.
void WriteInto(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        Fail(path, "kann nicht geöffnet werden", errno);
    }
    if (const int error = WriteAll(fd, bytes); error != 0) {
        close(fd);
        Fail(path, "konnte nicht geschrieben werden", error);
    }
    if (close(fd) != 0) {
        Fail(path, "konnte nicht geschrieben werden", errno);
    }
}

// A link is followed, so the file it points to is replaced and the link stays.
std::string ResolvedTarget(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    struct stat existing {};
    const bool exists = stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        Fail(path, "kann nicht angelegt werden", EISDIR);
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        WriteInto(path, bytes);
        return;
    }
    // Renaming would replace a write-protected file as well; refuse it as
    // writing into it would be refused.
    if (exists && access(path.c_str(), W_OK) != 0) {
        Fail(path, "kann nicht überschrieben werden", errno);
    }
    const std::string target = exists ? ResolvedTarget(path) : path;

    TempFile temp(target);
    if (!temp.opened()) {
        Fail(path, "kann nicht angelegt werden", errno);
    }
    const mode_t mode = exists ? (existing.st_mode & 07777) : CreationMode();
    if (fchmod(temp.fd(), mode) != 0) {
        Fail(path, "kann nicht angelegt werden", errno);
    }

    if (const int error = WriteAll(temp.fd(), bytes); error != 0) {
        Fail(path, "konnte nicht geschrieben werden", error);
    }
    if (fsync(temp.fd()) != 0) {
        Fail(path, "konnte nicht geschrieben werden", errno);
    }
    if (temp.closeFile() != 0) {
        Fail(path, "konnte nicht geschrieben werden", errno);
    }
    if (rename(temp.name().c_str(), target.c_str()) != 0) {
        Fail(path, "konnte nicht geschrieben werden", errno);
    }
    temp.markRenamed();
}

} // namespace zw
