#pragma once
// The fonts installed on Windows, as the font search finds them (Windows only): every
// face of DirectWrite's system font collection, and the bitmap faces of the .fon files
// the registry's font list names, which DirectWrite leaves out. Styles that the
// registry lists as names of their own ("DejaVu Sans Bold") are faces of one family.

#include <optional>
#include <string>
#include <vector>

namespace zw {

struct WindowsFace {
    std::string family;     // UTF-8, the English name where the font has one
    std::string file;       // UTF-8, the full path
    long index = 0;         // the face in the file
    int weight = 400;       // 100 to 950, as DirectWrite counts (700 bold)
    bool italic = false;    // italic or oblique
    bool condensed = false; // narrower or wider than normal: not the family's usual face
    bool scalable = true;
    std::vector<int> strikes; // of a bitmap face: its em heights in pixels
};

// Read once, on the first call, and kept for the life of the process.
const std::vector<WindowsFace>& WindowsFaces();

// DirectWrite's own choice of a face of an outline family (its exact name, as
// WindowsFaces lists it) for a weight and slant, and whether it would synthesise them;
// nothing when DirectWrite does not have the family.
struct WindowsMatch {
    WindowsFace face;
    bool simulatedBold = false;
    bool simulatedItalic = false;
};
std::optional<WindowsMatch> DirectWriteMatch(const std::string& family, bool bold, bool italic);

// Family names compared as the font search compares them: without regard to case and
// blanks, as fontconfig does on Linux.
bool SameFamilyName(const std::string& a, const std::string& b);

// The family of the system's message font ("Segoe UI"); empty when the system does not
// say.
std::string SystemMessageFamily();

} // namespace zw
