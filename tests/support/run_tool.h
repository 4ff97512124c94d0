#pragma once
// Runs one of the build machine's tools (bdftopcf, fonttosfnt, gzip) for a test, with its
// output thrown away or into a file; throws when it fails.
//   void RunTool(std::vector<std::string> argv, const std::string& output = "");

#ifdef _WIN32
#include "support/run_tool_windows.h"
#else
#include "support/run_tool_posix.h"
#endif
