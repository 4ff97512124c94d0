#pragma once
// How POSIX names lead to files: folders and names split at '/', links followed one at a
// time, and the names of this process's open descriptors (/dev/stdout, /dev/fd/N). For
// the POSIX writer and same-file check alone.

#include <optional>
#include <string>

namespace zw::posix {

// The folder of a name ("." for a bare name) and the name within it.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// Where a name leads: an open descriptor of this process, or the file at the end of its
// links, which may not be there (a dangling link gets the file it points to, as the
// shell's ">" would create it).
struct Target {
    std::optional<int> descriptor;
    std::string path;
};

// Nothing, with `error` (an errno value) set, when a link cannot be read or there are
// too many.
std::optional<Target> FollowLinks(const std::string& path, int& error);

} // namespace zw::posix
