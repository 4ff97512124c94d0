#pragma once
// The reasons Windows gives for a failed file operation, in German, as SystemReason
// gives them for errno values (Windows only).

#include <string>

namespace zw {

// A short German reason for a Windows error code (GetLastError()); "Windows-Fehler N"
// for one no file operation gives, never the system's own text, which follows the
// language of the installed Windows.
std::string WindowsReason(unsigned long error);

} // namespace zw
