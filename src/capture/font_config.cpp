#include "capture/font_config.h"

#include "capture/fontconfig_library.h"

namespace zw {

namespace {

// Desktops often reject every font without outlines (Debian's 70-no-bitmaps.conf),
// because such a font looks poor when a document scales it. Here a bitmap font is
// drawn only in the sizes of its strikes, never scaled, and it is what an LCD wants;
// an accepted font wins over any rejecting rule, wherever that rule stands.
constexpr const char* kAcceptBitmapFonts = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <acceptfont>
      <pattern><patelt name="scalable"><bool>false</bool></patelt></pattern>
    </acceptfont>
  </selectfont>
</fontconfig>
)";

FcConfig* LoadEngineFontConfig() {
    // A configuration of its own, not the process's current one: the window's toolkit
    // shares the current one, and its own font choices stay the desktop's.
    FcConfig* config = Fontconfig().InitLoadConfig();
    if (config == nullptr) {
        return nullptr;
    }
    if (!Fontconfig().ConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8*>(kAcceptBitmapFonts), FcFalse) ||
        !Fontconfig().ConfigBuildFonts(config)) {
        Fontconfig().ConfigDestroy(config);
        return nullptr;
    }
    return config;
}

} // namespace

FcConfig* EngineFontConfig() {
    static FcConfig* const config = LoadEngineFontConfig();
    return config;
}

} // namespace zw
