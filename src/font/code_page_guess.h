#pragma once
// Which code page the comments of a font text were written in. A font text says nothing
// about its code page; only the words people wrote into its comments do: "für" written
// under DOS holds a byte that Windows-1252 leaves undefined, a DOS box-drawing rule
// reads as a run of one accented letter.

#include "model/code_page.h"

#include <optional>
#include <string_view>

namespace zw {

// A code page whose comments (those of a font text, its bytes) read far better than in
// `chosen`; nothing when `chosen` reads them well enough or none reads them clearly
// better. Of equally good ones the first that CodePage::all() lists. A comment reads
// the worse for undefined bytes and control characters, a symbol inside a word, letters
// of two scripts side by side, a run of one accented letter, box drawing inside a word.
// Comments of one character (".db ... ; Ä") name the line's own code and read alike in
// every code page, so they do not count.
std::optional<CodePageId> BetterCodePageForComments(std::string_view text, CodePageId chosen);

} // namespace zw
