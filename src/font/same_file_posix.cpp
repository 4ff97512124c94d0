#include "font/same_file.h"

#include "font/posix_names.h"

#include <optional>
#include <sys/stat.h>

namespace zw {

using posix::FolderOf;
using posix::FollowLinks;
using posix::NameOf;
using posix::Target;

namespace {

// What a name is as a file, for telling two names apart before either is written.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    // Empty for what is there; for a file not there yet, its name in the folder
    // device/inode.
    std::string name;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        return FileIdentity{info.st_dev, info.st_ino, {}};
    }
    int error = 0;
    const std::optional<Target> target = FollowLinks(path, error);
    if (!target || target->descriptor || stat(FolderOf(target->path).c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino, NameOf(target->path)};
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
    int error = 0;
    const std::optional<Target> target = FollowLinks(path, error);
    return target && target->descriptor;
}

} // namespace zw
