#include "ui/qt_cp1252.h"

#include "model/cp1252.h"

#include <QList>

namespace zw {

QString FromCp1252(std::string_view bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

std::optional<std::string> ToCp1252(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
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
