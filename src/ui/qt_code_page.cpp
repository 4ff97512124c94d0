#include "ui/qt_code_page.h"

#include <QAbstractItemView>
#include <QChar>
#include <QComboBox>
#include <QList>
#include <QStylePainter>

#include <algorithm>
#include <array>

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

// Every byte stands for one character, and those of the code pages offered all lie in
// the Basic Multilingual Plane: the text is made straight from a table instead of going
// through UTF-8, which cost the window a quarter of a conversion at 72 pt.
QString FromCodePageKept(const CodePage& codePage, std::string_view bytes) {
    std::array<char16_t, 256> units{};
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t codePoint = codePage.keptCodePoint(static_cast<unsigned char>(byte));
        if (codePoint > 0xFFFF || QChar::isSurrogate(codePoint)) {
            return QString::fromStdString(codePage.toKeptUtf8(bytes));
        }
        units[static_cast<std::size_t>(byte)] = static_cast<char16_t>(codePoint);
    }
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char ch : bytes) {
        *out++ = units[static_cast<unsigned char>(ch)];
    }
    return text;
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

CodePageBox::CodePageBox(QWidget* parent) : QComboBox(parent) {
    AddCodePageChoices(*this);
    // The list opens as wide as its texts.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
}

QSize CodePageBox::sizeHint() const {
    // The titles alone: measuring them builds no code page's tables, which the window's
    // start would otherwise make for all of them.
    int widest = 0;
    for (const CodePageId id : CodePage::all()) {
        const std::string_view title = CodePage::titleOf(id);
        widest = std::max(widest, fontMetrics().horizontalAdvance(QString::fromUtf8(
                                      title.data(), static_cast<qsizetype>(title.size()))));
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize box = style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                QSize(widest, fontMetrics().height()), this);
    return {box.width(), QComboBox::sizeHint().height()};
}

QSize CodePageBox::minimumSizeHint() const {
    return sizeHint();
}

void CodePageBox::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (currentIndex() >= 0) {
        option.currentText =
            CodePageTitle(CodePage::of(static_cast<CodePageId>(itemData(currentIndex()).toInt())));
    }
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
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
