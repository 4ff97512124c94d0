#pragma once
// The application's style as Qt chose it, but for one icon: the overflow button of a menu
// bar gets its icon when it is first drawn. Every menu bar makes that button when it is
// made and asks the style for its icon at once; reading the icon's picture makes Qt try
// every image plugin it has on it (GIF, ICO and JPEG, and the JPEG library), a part of
// the window's start, for a button a window as wide as this one never shows. What is
// drawn stays the style's own icon.

namespace zw {

// Puts the style in place of the application's; once, before the first window is made.
// On Windows, whose program ships no image plugins, the application keeps its style.
void UseWindowStyle();

} // namespace zw
