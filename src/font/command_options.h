#pragma once
// The zeichenwerk-cli options that make the same font text as a font, a run's settings
// and the blank edges after the edits: what the window shows as "its" command line, and
// what a font text may carry as a comment so that it can be made again.

#include "capture/font_spec.h"
#include "font/run_settings.h"
#include "model/blank_edges.h"

#include <string>
#include <string_view>
#include <vector>

namespace zw {

// How the comment line with these options starts in a font text.
inline constexpr std::string_view kCommandCommentStart = "' zeichenwerk-cli ";

// UTF-8 words, the program's name not among them; the output file is not either. The
// text colour is left out: every colour that draws ink gives the same ink.
std::vector<std::string> CommandOptions(const FontSpec& font, const RunSettings& settings,
                                        const BlankEdges& changed);

// The words quoted for a POSIX shell where they need it, joined by blanks.
std::string ShellWords(const std::vector<std::string>& words);

} // namespace zw
