#pragma once
// What zeichenwerk-cli sets up before it reads its arguments, one implementation per
// system (process_start_posix.cpp, process_start_windows.cpp): standard input, output
// and error as the run needs them.

namespace zw {

void PrepareProcess();

} // namespace zw
