#pragma once
// The bytes of a saved font text. Its lines, writing it and telling two names of one
// file apart have headers of their own, included here for the files that use them all.

#include "font/file_write.h"
#include "font/memo_lines.h"
#include "font/same_file.h"

#include <cstddef>
#include <string>

namespace zw {

// The largest font text file that is read: 64 MiB. The largest font a header can
// describe, 224 lines of 255 x 255 values of at most three digits or "$FF" with their
// commas, " ; ", the comment character and CR LF, takes 224 x 260109 = 58264416 bytes
// as this program writes it; ReadFontText bounds what may come with it, so that every
// text it accepts is written again within this limit and can be opened again.
inline constexpr std::size_t kMaxFontTextBytes = std::size_t{64} << 20;

// The bytes of a saved font text, for ReadFontText. Only a regular file is read, so a
// pipe without a writer cannot stop a run. Throws UserError with a German
// sentence (UTF-8) naming the file and why it cannot be read: not there, a folder, no
// regular file, no permission, larger than any font text (kMaxFontTextBytes).
std::string ReadFontTextFile(const std::string& path);
// The same for a program or text to take the characters of a font from (--chars-from).
std::string ReadProgramFile(const std::string& path);

} // namespace zw
