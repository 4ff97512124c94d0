#pragma once
// The panel that touches up single characters of a font text: a code field, the edit
// grid, the edits of the whole glyph, a clipboard for one glyph, "Übernehmen" and an
// undo history of every change, "Übernehmen" included.
//
// The memo of the page holds the font text and stays its one truth: the panel never
// writes it. "Übernehmen" (and undoing or redoing it) emits applyRequested(); the page
// rewrites that one line of the memo with RewriteGlyphLine and the font's own bands and
// width. The page hands the panel the font read from the memo: loadFont() after a
// conversion or an opening, updateFont() after any other change of the memo.

#include "font/bascom_font.h"
#include "model/ink_grid.h"

#include <QUndoStack>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QShortcut;
class QSpinBox;

namespace zw {

class Dialogs;
class GlyphEditGrid;
enum class GlyphEdit;

class GlyphEditor : public QWidget {
    Q_OBJECT
  public:
    explicit GlyphEditor(QWidget* parent = nullptr);
    ~GlyphEditor() override;

    // Where the question about an unapplied change is asked. Without one, leaving an
    // unapplied change is refused as if the user had cancelled.
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }

    // A new font text in the memo (a conversion or an opening): the history, the
    // edited markers and any unapplied change are dropped without a question (ask
    // confirmLeave() before replacing the memo). The open code stays if the font holds
    // it, else code 32 opens. A font without glyphs leaves the panel disabled.
    void loadFont(const BascomFont& font);
    // The memo changed otherwise (typed into, or one of our own lines written back):
    // the glyphs become the applied state, the history stays, and the open glyph's
    // unapplied change stays; a glyph without one shows what the memo now holds. A
    // font of other bands, width or number of codes is taken as by loadFont().
    // Must not be called with such a font from inside applyRequested().
    void updateFont(const BascomFont& font);
    const BascomFont& font() const { return font_; }

    // Opens a code of the font in the grid, first settling an unapplied change through
    // confirmLeave(). False when the font does not hold the code or the user cancelled;
    // then the open code stays.
    bool openCode(int code);
    int currentCode() const { return code_; }
    // The glyph in the grid, with its unapplied change.
    const InkGrid& editedGlyph() const { return working_; }

    // True when the grid differs from the open code's glyph in the memo.
    bool hasUnappliedChange() const;
    // With an unapplied change, asks whether to keep it: "Übernehmen" applies it,
    // "Verwerfen" takes the memo's glyph back (both undoable) and give true;
    // "Abbrechen" changes nothing and gives false. Without one, true at once.
    bool confirmLeave();
    // Applies the grid to the open code, as the button "Übernehmen" does.
    void applyChange();

    // Codes whose glyph in the memo differs from the one loadFont() brought, ascending.
    std::vector<int> editedCodes() const { return edited_; }
    bool isEdited(int code) const;

    QUndoStack* undoStack() const { return history_; }
    // Where Ctrl+Z and Ctrl+Y undo and redo the panel's changes: while the focus is
    // anywhere inside `scope` (the panel itself until told otherwise). Elsewhere they
    // belong to whatever has the focus.
    void setUndoScope(QWidget& scope);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // Write `glyph` as the line of `code` into the memo, now (the panel counts it as
    // applied once the signal returns). Emitted by "Übernehmen" with the new glyph and
    // by undoing it with the old one.
    void applyRequested(int code, const zw::InkGrid& glyph);
    // editedCodes() changed.
    void editedCodesChanged();
    // Another code is open: by openCode(), the code field, or undo and redo going back
    // to a change of another code.
    void currentCodeChanged(int code);

  private:
    friend class GlyphChangeCommand;
    friend class ApplyGlyphCommand;

    // The commands' way in: show `code` (without a question) with `glyph` in the grid,
    // and make `glyph` the applied glyph of `code`.
    void showWorking(int code, const InkGrid& glyph);
    void setApplied(int code, const InkGrid& glyph);

    void switchTo(int code);
    void edit(GlyphEdit edit, const QString& what);
    void pushChange(const InkGrid& before, const InkGrid& after, const QString& what);
    void copyGlyph();
    void pasteGlyph();
    void codeTyped(int code);
    void refreshEdited();
    void refreshControls();

    Dialogs* dialogs_ = nullptr;
    BascomFont font_;
    std::vector<InkGrid> original_;
    int code_ = 0; // 0: no font
    InkGrid working_;
    std::optional<InkGrid> clipboard_;
    std::vector<int> edited_;
    // A child; the destructor cuts its signals first, as clearing it at its end must
    // not reach a panel being taken down.
    QUndoStack* history_ = nullptr;

    QWidget* content_ = nullptr;
    QSpinBox* codeField_ = nullptr;
    GlyphEditGrid* grid_ = nullptr;
    QPushButton* paste_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* redo_ = nullptr;
    QLabel* state_ = nullptr;
    QShortcut* undoKey_ = nullptr;
    QShortcut* redoKey_ = nullptr;
};

} // namespace zw
