#pragma once
// The operating manual of the window as HTML, made at build time from the manual page
// dist/zeichenwerk.1.in (dist/man_to_html.cmake), so that the two cannot differ.

namespace zw {

const char* ManualHtml();

} // namespace zw
