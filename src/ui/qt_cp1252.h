#pragma once
// Texts between the engine's Windows-1252 bytes and the QStrings that widgets show.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace zw {

QString FromCp1252(std::string_view bytes);

// Nothing when a character of `text` has no Windows-1252 byte.
std::optional<std::string> ToCp1252(const QString& text);

// The first character of `text` that Windows-1252 cannot hold; empty when there is none.
QString FirstCharacterOutsideCp1252(const QString& text);

} // namespace zw
