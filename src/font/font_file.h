#pragma once
// The bytes of a saved font text, and writing them so that a file is replaced
// whole or not at all.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// Every line followed by CR LF; no lines give no bytes.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// The line of `text` that starts at `at`, without its line break (LF, CR LF or CR);
// `at` moves past the line break. `at` must lie before the end of the text.
std::string_view NextMemoLine(std::string_view text, std::size_t& at);

// Splits a text at its line breaks (LF, CR LF or CR) the way a memo keeps lines:
// a final line break does not start another line; an empty text has no lines.
std::vector<std::string> SplitMemoLines(std::string_view text);

// The largest font text file that is read: 64 MiB. The largest font a header can
// describe, 224 lines of 255 x 255 values of at most three digits or "$FF" with their
// commas, " ; ", the comment character and CR LF, takes 224 x 260109 = 58264416 bytes
// as this program writes it; ReadFontText bounds what may come with it, so that every
// text it accepts is written again within this limit and can be opened again.
inline constexpr std::size_t kMaxFontTextBytes = std::size_t{64} << 20;

// The bytes of a saved font text, for ReadFontText. Only a regular file is read, so a
// pipe without a writer cannot stop a run. Throws std::runtime_error with a German
// sentence (UTF-8) naming the file and why it cannot be read: not there, a folder, no
// regular file, no permission, larger than any font text (kMaxFontTextBytes).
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
