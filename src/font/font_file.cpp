#include "font/font_file.h"

#include "model/readable_file.h"
#include "model/system_reason.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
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

std::string_view NextMemoLine(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    std::size_t end = start;
    // A plain loop: a font text's lines run to a quarter of a million bytes.
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
        ++end;
    }
    at = end;
    if (at < text.size()) {
        at += (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
    }
    return text.substr(start, end - start);
}

std::vector<std::string> SplitMemoLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        lines.emplace_back(NextMemoLine(text, at));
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

// Devices and pipes (a terminal, a FIFO) cannot be replaced by a rename, and must
// not be: they are written into directly.
void WriteInto(const std::string& path, const std::string& device, std::string_view bytes) {
    const int fd = open(device.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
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

// The number N of a name /proc/<this process>/fd/N (which /dev/fd/N, /dev/stdout and
// /proc/self/fd/N lead to). Such a link names an open file description: replacing
// the file it shows would throw away what the shell put there before (">>", a group
// of commands writing into one file), and with the descriptor closed, it would put a
// regular file where the link was.
std::optional<int> OwnDescriptor(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.size() > 9 ||
        name.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    char* folder = realpath(FolderOf(path).c_str(), nullptr);
    if (folder == nullptr) {
        return std::nullopt;
    }
    const std::string resolved(folder);
    std::free(folder);
    const std::string own = "/proc/" + std::to_string(getpid()) + "/";
    // /proc/thread-self/fd leads to /proc/<pid>/task/<tid>/fd.
    if (resolved.rfind(own, 0) != 0 || resolved.size() < 3 ||
        resolved.compare(resolved.size() - 3, 3, "/fd") != 0) {
        return std::nullopt;
    }
    return std::stoi(name);
}

void WriteIntoDescriptor(const std::string& path, int fd, std::string_view bytes) {
    if (const int error = WriteAll(fd, bytes); error != 0) {
        Fail(path, "konnte nicht geschrieben werden", error);
    }
}

// The link's target as a path that can be used from here: a relative target counts
// from the link's folder.
std::optional<std::string> LinkTarget(const std::string& link) {
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlink(link.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) {
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(n));
    return target.front() == '/' ? target : FolderOf(link) + "/" + target;
}

// Links are followed one at a time, as the system would follow them, so that one
// into /proc/<pid>/fd is seen as the descriptor it names.
constexpr int kMaxLinks = 40;

} // namespace

std::string ReadFontTextFile(const std::string& path) {
    constexpr auto kMaxBytes = static_cast<off_t>(kMaxFontTextBytes);
    const auto refuse = [&](const std::string& why) -> std::string {
        throw std::runtime_error("Die Datei \"" + path + "\" " + why);
    };
    const ReadableFile file(path);
    if (!file.refusal().empty()) {
        return refuse(file.refusal());
    }
    const struct stat& info = file.status();
    if (!S_ISREG(info.st_mode)) {
        return refuse("ist keine gewöhnliche Datei.");
    }
    if (info.st_size > kMaxBytes) {
        return refuse("ist mit " + std::to_string(info.st_size) +
                      " Bytes zu groß für einen Fonttext.");
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(file.descriptor(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return refuse(ReadFailure(errno));
        }
        if (n == 0) {
            break; // cut short while being read
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // The file that is replaced: a link is followed, so the link stays; a dangling one
    // gets the file it points to, as the shell's ">" would create it.
    std::string target = path;
    for (int links = 0;; ++links) {
        if (const std::optional<int> fd = OwnDescriptor(target)) {
            WriteIntoDescriptor(path, *fd, bytes);
            return;
        }
        struct stat link {};
        if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            break;
        }
        const std::optional<std::string> next = LinkTarget(target);
        if (!next || links == kMaxLinks) {
            Fail(path, "kann nicht angelegt werden", next ? ELOOP : errno);
        }
        target = *next;
    }

    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        Fail(path, "kann nicht angelegt werden", EISDIR);
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        WriteInto(path, target, bytes);
        return;
    }
    // Renaming would replace a write-protected file as well; refuse it as
    // writing into it would be refused.
    if (exists && access(target.c_str(), W_OK) != 0) {
        Fail(path, "kann nicht überschrieben werden", errno);
    }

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
