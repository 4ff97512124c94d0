#include "font/posix_names.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace zw::posix {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// The number N of a name /proc/<this process>/fd/N (which /dev/fd/N, /dev/stdout and
// /proc/self/fd/N lead to). Such a link names an open file description: replacing
// the file it shows would throw away what the shell put there before (">>", a group
// of commands writing into one file), and with the descriptor closed, it would put a
// regular file where the link was.
std::optional<int> OwnDescriptor(const std::string& path) {
    const std::string name = NameOf(path);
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

std::optional<Target> FollowLinks(const std::string& path, int& error) {
    std::string target = path;
    for (int links = 0;; ++links) {
        if (const std::optional<int> fd = OwnDescriptor(target)) {
            return Target{fd, {}};
        }
        struct stat link {};
        if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            return Target{std::nullopt, target};
        }
        const std::optional<std::string> next = LinkTarget(target);
        if (!next || links == kMaxLinks) {
            error = next ? ELOOP : errno;
            return std::nullopt;
        }
        target = *next;
    }
}

} // namespace zw::posix
