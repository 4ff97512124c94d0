#include "ui/qt_code_page.h"

#include <QComboBox>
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

QString FromCodePageKept(const CodePage& codePage, std::string_view bytes) {
    return QString::fromStdString(codePage.toKeptUtf8(bytes));
}

std::optional<std::string> ToCodePageKept(const CodePage& codePage, const QString& text) {
    return codePage.fromKeptUtf8(text.toStdString());
}

QString FirstCharacterOutsideKept(const CodePage& codePage, const QString& text) {
    return QString::fromStdString(codePage.firstCharacterOutsideKept(text.toStdString()));
}

QString CodePageChoiceText(CodePageId id) {
    const std::string_view script = CodePage::scriptOf(id);
    const std::string_view title = CodePage::titleOf(id);
    return QStringLiteral("%1 (%2)").arg(
        QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
        QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size())));
}

void AddCodePageChoices(QComboBox& box) {
    for (const CodePageId id : CodePage::all()) {
        box.addItem(CodePageChoiceText(id), static_cast<int>(id));
    }
}

QString CodePageTitle(const CodePage& codePage) {
    return QString::fromUtf8(codePage.title().data(),
                             static_cast<qsizetype>(codePage.title().size()));
}

QString UnicodeName(const QString& character) {
    const auto codePoints = character.toUcs4();
    const char32_t codePoint = codePoints.isEmpty() ? 0 : codePoints.front();
    return QStringLiteral("U+%1")
        .arg(static_cast<uint>(codePoint), 4, 16, QLatin1Char('0'))
        .toUpper();
}

QString CharacterNotInCodePage(const QString& character, const CodePage& codePage) {
    return QStringLiteral("das Zeichen „%1“ (%2), das es in %3 nicht gibt")
        .arg(character, UnicodeName(character), CodePageTitle(codePage));
}

} // namespace zw
