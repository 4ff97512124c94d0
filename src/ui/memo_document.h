#pragma once
// The font text on "Inhalt Datei": the memo's text, the code page its characters stand
// for, and where the text came from. A conversion or an opened file puts bytes of a
// code page into it; "Speichern unter" takes bytes out of it; the glyph editor rewrites
// one line of it. The user may type into it at any time.

#include "font/font_file.h"
#include "model/code_page.h"

#include <QMetaObject>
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
    ~MemoDocument();
    MemoDocument(const MemoDocument&) = delete;
    MemoDocument& operator=(const MemoDocument&) = delete;

    const CodePage& codePage() const { return *codePage_; }
    // The text as the user sees it, lines ended by "\n".
    QString text() const;

    // What "Speichern unter" writes: the text in the code page's bytes, its lines ended
    // as those of the text opened last (CR LF after every line for a conversion's or a
    // typed text); while the text is still exactly what was opened, the bytes opened,
    // whatever line ends they mixed. Nothing when a character has no byte in the code
    // page; characterOutside() names the first such character then.
    std::optional<std::string> fileBytes() const;
    QString characterOutside() const;

    // A font text read from a file, bytes of `codePage`; its lines may end in CR LF, LF
    // or CR. A byte the code page leaves undefined is shown as a character of its own
    // (CodePage::toKeptUtf8), so that every byte is saved again as it was. No command
    // line writes it, as far as the window knows.
    void open(std::string_view bytes, const CodePage& codePage);
    // The lines a conversion wrote, bytes of `codePage`, and the zeichenwerk-cli call
    // that writes the same text, or (`command` empty) why no command line can name it.
    void showConversion(const std::vector<std::string>& lines, const CodePage& codePage,
                        const QString& command, const QString& commandProblem = {});
    // The same bytes shown as `codePage` reads them, so that going back shows the text
    // as it was. A text holding a character the current code page has no byte for (one
    // the user typed) is kept as typed when `codePage` holds all of it; otherwise false,
    // nothing changes, and characterOutside() names the character.
    bool setCodePage(const CodePage& codePage);
    // The glyph editor's "Übernehmen": the line of `code` in `font`, which was read from
    // this text, rewritten to show `glyph`; no other byte changes.
    void writeGlyph(const BascomFont& font, int code, const InkGrid& glyph);

    // The call that writes the text of the last conversion; nothing before one, or
    // after a file was opened since.
    std::optional<QString> conversionCommand() const;
    // Why no command line names the last conversion's text; empty when one does.
    QString commandProblem() const;
    // Whether the text is still exactly what the last conversion wrote.
    bool asConverted() const;

    // Whether the text differs from what was last saved, opened or converted, so that
    // replacing it would lose work. An empty memo holds nothing to lose.
    bool changed() const;
    // "Speichern unter" wrote the text as it is now.
    void markSaved();

  private:
    // The text's lines in the code page's bytes, joined by "\n"; nothing when a
    // character has no byte.
    std::optional<std::string> lineBytes() const;
    // The memo's whole text replaced by `text`; `readsBack` when text() would give
    // the same text again.
    void show(const QString& text, bool readsBack);

    QPlainTextEdit& memo_;
    const CodePage* codePage_;
    // The text as the last conversion wrote it (lines joined by "\n", bytes), and the
    // call that writes it.
    struct Converted {
        std::string bytes;
        QString command;
        QString commandProblem;
    };
    std::optional<Converted> converted_;
    // The text as it was last saved, opened or converted (lines joined by "\n", bytes).
    std::string kept_;
    // The file's bytes while the text is what was opened, and its lines as the memo
    // shows them (joined by "\n").
    struct Opened {
        std::string file;
        std::string lines;
    };
    std::optional<Opened> opened_;
    // The text put in last, while the memo holds it as it was put in.
    std::optional<QString> shownText_;
    bool showing_ = false;
    QMetaObject::Connection edited_;
};

} // namespace zw
