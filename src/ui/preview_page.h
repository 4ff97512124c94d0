#pragma once
// The "Vorschau" page: the memo's font text as a graphic display shows it - a sample
// text laid out as LCDAT draws it, in the colours of a kind of display - and every
// character of the font at a glance.

#include "font/bascom_font.h"
#include "font/text_layout.h"
#include "model/code_page.h"
#include "ui/display_view.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace zw {

class Dialogs;
class FontTableView;
class GlyphEditor;

class PreviewPage : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewPage(QWidget* parent = nullptr);

    // The memo's text and the code page its characters stand for. The page reads it
    // when it is shown, so what is seen is what would be saved.
    void setFontText(const QString& text, const CodePage& codePage);
    // Reads the text given last at once, if it changed since.
    void refresh();
    // The next text given is a new font text (a conversion's or an opened file's): the
    // glyph editor starts afresh on it, without its history and edited markers.
    void expectNewFontText() { newFontText_ = true; }
    // Before the memo is replaced: an edited glyph not yet taken over into the memo is
    // kept or dropped as the user answers. False when the user cancels.
    bool confirmLeave();
    // Where the glyph editor asks about an edited glyph.
    void setDialogs(Dialogs* dialogs);

    // The font the memo holds; nothing while it holds no valid font text.
    const std::optional<BascomFont>& font() const { return font_; }
    // The note below the picture: a fault of the memo, the characters the font does
    // not hold. Empty when there is nothing to say.
    QString note() const;
    // Below "Beispieltext:" for a font with characters on codes of their own: the BASCOM
    // strings that print the sample ("25{127}C"). Empty otherwise.
    QString bascomHint() const;
    DisplayView* displayView() const { return display_; }
    FontTableView* fontTable() const { return table_; }
    GlyphEditor* glyphEditor() const { return editor_; }

  signals:
    // A character of the font view was clicked (or chosen by keyboard).
    void codeChosen(int code);
    // "Übernehmen" in the glyph editor, or undoing it: the line of `code` in the memo
    // is to show `glyph`, now.
    void glyphApplied(int code, const zw::InkGrid& glyph);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void readFontText();
    void layOut();
    void applyDisplaySize();
    void applyLook();
    void applyZoom();
    void resetSampleText();

    QString text_;
    const CodePage* codePage_ = &CodePage::of(CodePageId::Windows1252);
    bool stale_ = true;
    bool newFontText_ = true;
    std::optional<BascomFont> font_;
    QString fontFault_;
    // The sample text as the page put it there; a user's own text is kept over fonts.
    QString defaultSample_;

    QComboBox* displaySize_ = nullptr;
    QSpinBox* displayWidth_ = nullptr;
    QSpinBox* displayHeight_ = nullptr;
    QComboBox* look_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QPlainTextEdit* sample_ = nullptr;
    DisplayView* display_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* bascom_ = nullptr;
    FontTableView* table_ = nullptr;
    QWidget* tableView_ = nullptr; // the viewport of the table's scroll area
    GlyphEditor* editor_ = nullptr;
};

} // namespace zw
