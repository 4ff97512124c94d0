#pragma once
// One run of zeichenwerk-cli after its options were read: what the window does
// from "Start" to "Speichern unter", without a window.

#include "app/cli/cli_options.h"

#include <iosfwd>

namespace zw {

// Returns the exit code. `out` takes the --info lines and the font text for "-o -";
// every error is one line on `err`, warnings one line each.
int RunCliJob(const CliOptions& options, std::ostream& out, std::ostream& err);

} // namespace zw
