#pragma once
// The fontconfig setup the engine finds installed fonts with: the desktop's own
// configuration, except that bitmap fonts are never turned away.

#include <fontconfig/fontconfig.h>

namespace zw {

// Loaded once, on the first call, and kept for the life of the process. nullptr (the
// desktop's setup as it is) only when fontconfig cannot load a configuration.
FcConfig* EngineFontConfig();

} // namespace zw
