#pragma once
// The font text on "Inhalt Datei": the memo's text, the code page its characters stand
// for, and where the text came from. A conversion or an opened file puts bytes of a
// code page into it; "Speichern unter" takes bytes out of it; the glyph editor rewrites
// one line of it. The user may type into it at any time.

#include "model/code_page.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;

namespace zw {

class InkGrid;
struct BascomFont;

class MemoDocument {
  public:
    MemoDocument(QPlainTextEdit& memo, const CodePage& codePage);

    const CodePage& codePage() const { return *codePage_; }
    // The text as the user sees it, lines ended by "\n".
    QString text() const;

    // What "Speichern unter" writes: the text in the code page's bytes, every line
    // ended by CR LF. Nothing when a character has no byte in the code page;
    // characterOutside() names the first such character then.
    std::optional<std::string> fileBytes() const;
    QString characterOutside() const;

    // A font text read from a file, bytes of `codePage`; its lines may end in CR LF, LF
    // or CR. No command line writes it, as far as the window knows.
    void open(std::string_view bytes, const CodePage& codePage);
    // The lines a conversion wrote, bytes of `codePage`, and the zeichenwerk-cli call
    // that writes the same text.
    void showConversion(const std::vector<std::string>& lines, const CodePage& codePage,
                        const QString& command);
    // The same bytes shown as `codePage` reads them. A character the user typed that
    // the old code page cannot hold stays as it is; saving refuses it if the new one
    // cannot hold it either.
    void setCodePage(const CodePage& codePage);
    // The glyph editor's "Übernehmen": the line of `code` in `font`, which was read from
    // this text, rewritten to show `glyph`; no other byte changes.
    void writeGlyph(const BascomFont& font, int code, const InkGrid& glyph);

    // The call that writes the text of the last conversion; nothing before one, or
    // after a file was opened since.
    std::optional<QString> conversionCommand() const;
    // Whether the text is still exactly what the last conversion wrote.
    bool asConverted() const;

    // Whether the text differs from what was last saved, opened or converted, so that
    // replacing it would lose work. An empty memo holds nothing to lose.
    bool changed() const;
    // "Speichern unter" wrote the text as it is now.
    void markSaved();

  private:
    QPlainTextEdit& memo_;
    const CodePage* codePage_;
    // The text as the last conversion wrote it, and the call that writes it.
    struct Converted {
        QString text;
        QString command;
    };
    std::optional<Converted> converted_;
    // The text as it was last saved, opened or converted.
    QString kept_;
};

} // namespace zw
