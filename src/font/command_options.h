#pragma once
// The zeichenwerk-cli options that make the same font text as a font, a run's settings
// and the blank edges after the edits: what the window shows as "its" command line, and
// what a font text may carry as a comment so that it can be made again.

#include "capture/font_spec.h"
#include "font/run_settings.h"
#include "model/blank_edges.h"

#include <optional>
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

// The whole call of zeichenwerk-cli that makes the same font text: the program's name,
// the options and "-o LABEL.font".
std::vector<std::string> CommandCall(const FontSpec& font, const RunSettings& settings,
                                     const BlankEdges& changed);

// The words as one line that cmd.exe, PowerShell (Windows PowerShell 5.1 included) and a
// POSIX shell all split back into the same words, joined by blanks: a word stays bare
// where none of them gives any of its characters a meaning, else it goes in double
// quotes. Throws UserError (ShellWordsProblem) for a word that no quoting keeps the same
// in all three.
std::string ShellWords(const std::vector<std::string>& words);

// Why ShellWords cannot write these words, as one German sentence naming the word (and
// the option before it): a word with a double quote, "$", a backtick, "%", "!", a
// control character, two backslashes in a row or one at its end, a typographic double
// quote (PowerShell reads it as one), no valid UTF-8, or an empty word. Nothing when
// every word can be written.
std::optional<std::string> ShellWordsProblem(const std::vector<std::string>& words);

} // namespace zw
