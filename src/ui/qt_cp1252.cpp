#include "ui/qt_cp1252.h"

#include "model/cp1252.h"

#include <QList>

namespace zw {

QString FromCp1252(std::string_view bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

std::optional<std::string> ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t codePoint : text.toUcs4()) {
        const auto byte = UnicodeToCp1252(codePoint);
        if (!byte) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

QString FirstCharacterOutsideCp1252(const QString& text) {
    for (const char32_t codePoint : text.toUcs4()) {
        if (!UnicodeToCp1252(codePoint)) {
            return QString::fromUcs4(&codePoint, 1);
        }
    }
    return {};
}

} // namespace zw
