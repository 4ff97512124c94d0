#include "ui/qt_code_page.h"

#include <QList>

namespace zw {

QString FromCodePage(const CodePage& codePage, std::string_view bytes) {
    return QString::fromStdString(codePage.toUtf8(bytes));
}

std::optional<std::string> ToCodePage(const CodePage& codePage, const QString& text) {
    return codePage.fromUtf8(text.toStdString());
}

QString FirstCharacterOutside(const CodePage& codePage, const QString& text) {
    for (const char32_t codePoint : text.toUcs4()) {
        if (!codePage.fromUnicode(codePoint)) {
            return QString::fromUcs4(&codePoint, 1);
        }
    }
    return {};
}

} // namespace zw
