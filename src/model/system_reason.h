#pragma once
// The reasons the operating system gives for a failed file operation, in German: the
// window and the command line speak German, and the C library's texts follow the
// machine's locale, mostly English.

#include <string>

namespace zw {

// A short German reason for an errno value; "Systemfehler N" for one no file operation
// gives, never the C library's text, which follows the locale.
std::string SystemReason(int error);

} // namespace zw
