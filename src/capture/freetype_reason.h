#pragma once
// What a FreeType error means for the user, in German: the one table through which a
// FreeType error reaches a message, so that no bare number does.

#include <string>

namespace zw {

// A short German reason for a FreeType error code (FT_Error, module bits included),
// its number only added: "eine Tabelle der Schrift ist beschädigt (Fehler 8 der
// Schriftbibliothek)".
std::string FreeTypeReason(int error);

} // namespace zw
