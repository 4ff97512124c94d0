#pragma once
// Reading the options of zeichenwerk-cli: either the options to run with, or the
// exit code of a run that ends here (help, version, a usage error).

#include "app/cli/cli_options.h"

#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

namespace zw {

constexpr int kExitWritten = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct CommandLine {
    std::optional<CliOptions> options;
    int exitCode = kExitWritten; // when there are no options
};

// Help and version go to `out`; a usage error is one line on `err`.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

// Every option of the command line, once: its long name, and whether it draws a font or
// says how ("drawing"), which a font text read back has no use for.
struct CliOptionName {
    std::string_view name;
    bool drawing;
};
std::span<const CliOptionName> CliOptionNames();

} // namespace zw
