#pragma once
// Texts between the engine's code-page bytes and the QStrings that widgets show.

#include "model/code_page.h"

#include <QComboBox>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace zw {

QString FromCodePage(const CodePage& codePage, std::string_view bytes);

// Nothing when a character of `text` has no byte in the code page.
std::optional<std::string> ToCodePage(const CodePage& codePage, const QString& text);

// The first character of `text` that the code page cannot hold; empty when there is none.
QString FirstCharacterOutside(const CodePage& codePage, const QString& text);

// The same for a text that must come back as the bytes it was (a font text opened and
// saved again): an undefined byte reads as its stand-in character (CodePage::toKeptUtf8).
QString FromCodePageKept(const CodePage& codePage, std::string_view bytes);
std::optional<std::string> ToCodePageKept(const CodePage& codePage, const QString& text);
QString FirstCharacterOutsideKept(const CodePage& codePage, const QString& text);

// "Windows-1252 (Westeuropäisch)", as "Codepage:" lists them: the code page first, so
// that a narrow box still shows it.
QString CodePageChoiceText(CodePageId id);
// Every code page in that wording, Windows-1252 first; each item's data is its
// CodePageId as an int.
void AddCodePageChoices(QComboBox& box);

// A code page chosen in a narrow place: the list says each with its use, as
// AddCodePageChoices does, the closed box its name alone ("CP437").
class CodePageBox : public QComboBox {
  public:
    explicit CodePageBox(QWidget* parent = nullptr);

    // As wide as the widest name, not as the texts of the list.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Windows-1252", "CP437": the code page as messages name it.
QString CodePageTitle(const CodePage& codePage);

// "U+2192": the first character of `character` as messages name it.
QString UnicodeName(const QString& character);
// "das Zeichen „→“ (U+2192), das es in Windows-1252 nicht gibt": how a message says
// that a character has no byte in the code page.
QString CharacterNotInCodePage(const QString& character, const CodePage& codePage);

} // namespace zw
