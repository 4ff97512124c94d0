#pragma once
// The bytes of a saved font text, and writing them so that a file is replaced
// whole or not at all.

#include <string>
#include <string_view>
#include <vector>

namespace zw {

// Every line followed by CR LF; no lines give no bytes.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Splits a text at its line breaks (LF, CR LF or CR) the way a memo keeps lines:
// a final line break does not start another line; an empty text has no lines.
std::vector<std::string> SplitMemoLines(std::string_view text);

// The bytes of a saved font text, for ReadFontText. Only a regular file is read, so a
// pipe without a writer cannot stop a run. Throws std::runtime_error with a German
// sentence (UTF-8) naming the file and why it cannot be read: not there, a folder, no
// regular file, no permission, larger than any font text (64 MiB).
std::string ReadFontTextFile(const std::string& path);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`; a link
// is followed and stays, a dangling one gets the file it points to. Only a regular
// file is replaced so: an open descriptor of this process (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N) is written into where it stands, a device or a pipe from its start.
// Throws std::runtime_error with a German sentence (UTF-8) naming the file and the
// system's reason; an existing file is then left as it was, and so is a
// write-protected one, which the rename alone would replace.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace zw
