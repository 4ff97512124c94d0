#pragma once
// Runs one of the build machine's tools (bdftopcf, fonttosfnt, gzip) for a test, with its
// output thrown away or into a file; throws when it fails.
//   void RunTool(std::vector<std::string> argv, const std::string& output = "");
// and what the build machine's POSIX shell prints for a script:
//   std::string PosixShellOutput(const std::string& script);

#ifdef _WIN32
#include "support/run_tool_windows.h"
#else
#include "support/run_tool_posix.h"
#endif
