#pragma once
// A font file installed for the test process alone, where the font search lets a
// process do that: fontconfig's application fonts. Windows' font search has no such
// thing; its tests of installed families say they are skipped.

#include <string>

#ifdef _WIN32

namespace zw::testing {

inline constexpr bool kCanInstallForThisProcess = false;
inline constexpr const char* kNoInstallForThisProcess =
    "Windows has no fonts installed for one process alone; the installed families of the "
    "Wine prefix are tested by tests/windows/parity.mjs";

inline bool InstallForThisProcess(const std::string&) {
    return false;
}

} // namespace zw::testing

#else

#include "capture/font_config.h"

#include <fontconfig/fontconfig.h>

namespace zw::testing {

inline constexpr bool kCanInstallForThisProcess = true;
inline constexpr const char* kNoInstallForThisProcess = "";

// Makes fontconfig list the font file as installed, for this process alone: to the
// engine and to the window's toolkit, which asks the process's current setup.
inline bool InstallForThisProcess(const std::string& path) {
    const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
    return FcConfigAppFontAddFile(nullptr, file) == FcTrue &&
           FcConfigAppFontAddFile(EngineFontConfig(), file) == FcTrue;
}

} // namespace zw::testing

#endif
