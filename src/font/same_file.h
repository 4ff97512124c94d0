#pragma once
// Whether two names lead to one file, one implementation per system (same_file_posix.cpp,
// same_file_windows.cpp).

#include <string>

namespace zw {

// Whether two names lead to one file, written or read: the same device and inode for what
// is there (the name of an open descriptor counts as the file it has open), the same folder
// and name for a file that is not there yet; links are followed.
bool SameFile(const std::string& first, const std::string& second);

// Whether the name leads to an open descriptor of this process: /dev/stdout, /dev/fd/N,
// /proc/self/fd/N, or a link to one of them.
bool NamesOpenDescriptor(const std::string& path);

} // namespace zw
