/*
 * Edits single glyphs of a font and hands them back on request. Three states are kept apart:
 * original_ as loaded, font_ as applied to the memo, and working_ as shown in the grid. A change
 * from the grid, a button or the clipboard goes through pushChange() onto the undo stack, whose
 * push() runs redo() at once; the command, not its caller, then sets working_ through
 * showWorking(). "Übernehmen" takes the same way and goes on to setApplied(), which changes font_
 * and emits applyRequested(). Until loadFont() brings a font with glyphs, code_ is 0 and the
 * controls stay disabled.
 */
#include "ui/glyph_editor.h"

#include "font/glyph_edits.h"
#include "ui/dialogs.h"
#include "ui/glyph_edit_grid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <algorithm>

namespace zw {

// A change of the glyph in the grid, not yet in the memo.
class GlyphChangeCommand : public QUndoCommand {
  public:
    // Takes both glyphs by value: callers pass working_ or font_'s own glyph, and the redo() that
    // push() runs overwrites working_ while the command still needs the old state.
    GlyphChangeCommand(GlyphEditor* editor, int code, InkGrid before, InkGrid after,
                       const QString& text)
        : QUndoCommand(text), editor_(editor), code_(code), before_(std::move(before)),
          after_(std::move(after)) {}

    // Names its own code, so undo and redo first bring that code back when another one is open.
    void redo() override { editor_->showWorking(code_, after_); }
    void undo() override { editor_->showWorking(code_, before_); }

  private:
    // Not owned. The stack is a child of the editor, and destroying a command does not touch the
    // editor.
    GlyphEditor* editor_;
    int code_;
    InkGrid before_;
    InkGrid after_;
};

// "Übernehmen": the memo's line of a code written with the grid's glyph. Undone, the
// line gets its old glyph back while the grid keeps the change, unapplied again.
class ApplyGlyphCommand : public QUndoCommand {
  public:
    ApplyGlyphCommand(GlyphEditor* editor, int code, InkGrid old, InkGrid applied)
        : QUndoCommand(QStringLiteral("Übernehmen")), editor_(editor), code_(code),
          old_(std::move(old)), applied_(std::move(applied)) {}

    // The grid comes first: showWorking() opens the code if needed, and when setApplied() then
    // stores the same glyph, grid and font agree and nothing is left unapplied.
    void redo() override {
        editor_->showWorking(code_, applied_);
        editor_->setApplied(code_, applied_);
    }
    void undo() override {
        editor_->showWorking(code_, applied_);
        // Only the applied glyph goes back. The grid still holds applied_, so hasUnappliedChange()
        // becomes true again, provided the two glyphs differ.
        editor_->setApplied(code_, old_);
    }

  private:
    GlyphEditor* editor_;
    int code_;
    InkGrid old_;
    InkGrid applied_;
};

namespace {

QPushButton* Button(const QString& text, const char* name, const QString& accessibleName,
                    const QString& toolTip, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessibleName);
    button->setToolTip(toolTip);
    // Otherwise, inside a dialog, Enter pressed in the code field could trigger one of these
    // buttons.
    button->setAutoDefault(false);
    return button;
}

} // namespace

GlyphEditor::GlyphEditor(QWidget* parent) : QWidget(parent), history_(new QUndoStack(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    content_ = new QWidget(this);
    outer->addWidget(content_);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* codeRow = new QHBoxLayout;
    auto* codeLabel = new QLabel(QStringLiteral("&Zeichen:"), content_);
    codeField_ = new QSpinBox(content_);
    codeField_->setObjectName(QStringLiteral("GlyphCode"));
    codeField_->setAccessibleName(QStringLiteral("Zeichen"));
    codeField_->setToolTip(QStringLiteral("Code des Zeichens, das bearbeitet wird"));
    // Only a placeholder range; loadFont() widens it to the last code of the font.
    codeField_->setRange(32, 32);
    // A code is opened when it is complete, not at each digit typed.
    codeField_->setKeyboardTracking(false);
    codeLabel->setBuddy(codeField_);
    state_ = new QLabel(content_);
    state_->setObjectName(QStringLiteral("GlyphState"));
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(codeField_);
    codeRow->addWidget(state_, 1);
    layout->addLayout(codeRow);

    grid_ = new GlyphEditGrid;
    grid_->setObjectName(QStringLiteral("GlyphEditGrid"));
    // One column and one band of 8 rows, the smallest glyph, stands in until a font is loaded.
    grid_->setGlyph(InkGrid(1, 8));
    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("GlyphEditScroll"));
    // The grid grows with the scroll area, and its cells are sized from the widget's present size.
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(180);
    scroll->setWidget(grid_);

    const QString lost = QStringLiteral(" (Pixel am Rand gehen verloren)");
    auto* up = Button(QStringLiteral("↑"), "GlyphShiftUp", QStringLiteral("Nach oben schieben"),
                      QStringLiteral("Zeichen um ein Pixel nach oben schieben") + lost, content_);
    auto* down =
        Button(QStringLiteral("↓"), "GlyphShiftDown", QStringLiteral("Nach unten schieben"),
               QStringLiteral("Zeichen um ein Pixel nach unten schieben") + lost, content_);
    auto* left =
        Button(QStringLiteral("←"), "GlyphShiftLeft", QStringLiteral("Nach links schieben"),
               QStringLiteral("Zeichen um ein Pixel nach links schieben") + lost, content_);
    auto* right =
        Button(QStringLiteral("→"), "GlyphShiftRight", QStringLiteral("Nach rechts schieben"),
               QStringLiteral("Zeichen um ein Pixel nach rechts schieben") + lost, content_);
    auto* clear = Button(QStringLiteral("&Leeren"), "GlyphClear", QStringLiteral("Zeichen leeren"),
                         QStringLiteral("Alle Pixel des Zeichens löschen"), content_);
    auto* invert =
        Button(QStringLiteral("&Invertieren"), "GlyphInvert", QStringLiteral("Zeichen invertieren"),
               QStringLiteral("Gesetzte und leere Pixel tauschen"), content_);
    auto* copy =
        Button(QStringLiteral("&Kopieren"), "GlyphCopy", QStringLiteral("Zeichen kopieren"),
               QStringLiteral("Das Zeichen im Raster merken, um es bei einem anderen "
                              "Code einzufügen"),
               content_);
    paste_ = Button(QStringLiteral("&Einfügen"), "GlyphPaste", QStringLiteral("Zeichen einfügen"),
                    QStringLiteral("Das gemerkte Zeichen in das Raster setzen"), content_);
    apply_ = Button(
        QStringLiteral("&Übernehmen"), "GlyphApply", QStringLiteral("Zeichen übernehmen"),
        QStringLiteral("Die Zeile des Zeichens im Inhalt der Datei neu schreiben"), content_);
    undo_ = Button(QStringLiteral("&Rückgängig"), "GlyphUndo", QStringLiteral("Rückgängig"),
                   QString(), content_);
    redo_ = Button(QStringLiteral("&Wiederholen"), "GlyphRedo", QStringLiteral("Wiederholen"),
                   QString(), content_);

    // Beside the grid, so a tall glyph keeps the panel's height: the shifts as a cross,
    // then the edits of the whole glyph in pairs, "Übernehmen" last.
    auto* buttons = new QGridLayout;
    // Four columns with each button two wide: "↑" and "↓" lie in columns 1 and 2, centred over the
    // gap between "←" (0 and 1) and "→" (2 and 3).
    buttons->addWidget(up, 0, 1, 1, 2);
    buttons->addWidget(left, 1, 0, 1, 2);
    buttons->addWidget(right, 1, 2, 1, 2);
    buttons->addWidget(down, 2, 1, 1, 2);
    buttons->addWidget(clear, 3, 0, 1, 2);
    buttons->addWidget(invert, 3, 2, 1, 2);
    buttons->addWidget(copy, 4, 0, 1, 2);
    buttons->addWidget(paste_, 4, 2, 1, 2);
    buttons->addWidget(undo_, 5, 0, 1, 2);
    buttons->addWidget(redo_, 5, 2, 1, 2);
    buttons->addWidget(apply_, 6, 0, 1, 4);
    // The empty row below the buttons takes the spare height, so they stay together at the top.
    buttons->setRowStretch(7, 1);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(scroll, 1);
    gridRow->addLayout(buttons);
    layout->addLayout(gridRow, 1);

    connect(up, &QPushButton::clicked, this,
            [this] { edit(GlyphEdit::ShiftUp, QStringLiteral("Nach oben schieben")); });
    connect(down, &QPushButton::clicked, this,
            [this] { edit(GlyphEdit::ShiftDown, QStringLiteral("Nach unten schieben")); });
    connect(left, &QPushButton::clicked, this,
            [this] { edit(GlyphEdit::ShiftLeft, QStringLiteral("Nach links schieben")); });
    connect(right, &QPushButton::clicked, this,
            [this] { edit(GlyphEdit::ShiftRight, QStringLiteral("Nach rechts schieben")); });
    connect(clear, &QPushButton::clicked, this,
            [this] { edit(GlyphEdit::Clear, QStringLiteral("Leeren")); });
    connect(invert, &QPushButton::clicked, this,
            [this] { edit(GlyphEdit::Invert, QStringLiteral("Invertieren")); });
    connect(copy, &QPushButton::clicked, this, &GlyphEditor::copyGlyph);
    connect(paste_, &QPushButton::clicked, this, &GlyphEditor::pasteGlyph);
    connect(apply_, &QPushButton::clicked, this, &GlyphEditor::applyChange);
    connect(undo_, &QPushButton::clicked, history_, &QUndoStack::undo);
    connect(redo_, &QPushButton::clicked, history_, &QUndoStack::redo);
    // The grid already shows `after` when this arrives, but working_ still holds the glyph from
    // before the stroke; the pushed command brings it up to date.
    connect(grid_, &GlyphEditGrid::glyphEdited, this,
            [this](const InkGrid& before, const InkGrid& after) {
                pushChange(before, after, QStringLiteral("Malen"));
            });
    connect(codeField_, &QSpinBox::valueChanged, this, &GlyphEditor::codeTyped);
    // Needed besides the refresh in showWorking(): that one runs inside redo() or undo(), before
    // the stack has moved its index, so canUndo() and canRedo() still give the old answer there.
    connect(history_, &QUndoStack::indexChanged, this, [this] { refreshControls(); });

    setUndoScope(*this);
    // Tab goes from "Zeichen:" to the grid and on to the buttons; the scroll area around
    // the grid is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    setTabOrder(codeField_, grid_);
    setTabOrder(grid_, up);
    // The code field's own undo would take Ctrl+Z and Ctrl+Y for its digits: here they
    // are the glyph's.
    codeField_->installEventFilter(this);

    refreshControls();
}

void GlyphEditor::setUndoScope(QWidget& scope) {
    // The former pair must go, or the old scope would keep reacting to the keys. On the first
    // call, from the constructor, both pointers are null and delete does nothing.
    delete undoKey_;
    delete redoKey_;
    undoKey_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &scope);
    // Active while the focus is in the scope or one of its children, so a text field elsewhere
    // keeps its own Ctrl+Z.
    undoKey_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undoKey_, &QShortcut::activated, history_, &QUndoStack::undo);
    redoKey_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &scope);
    redoKey_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(redoKey_, &QShortcut::activated, history_, &QUndoStack::redo);
}

bool GlyphEditor::eventFilter(QObject* watched, QEvent* event) {
    // A focused widget can claim a key by accepting ShortcutOverride before shortcuts are tried.
    // Returning true keeps the event from the field, and ignoring it leaves the key to the
    // shortcuts.
    if (watched == codeField_ && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            // Not taken by the field: the shortcuts above get the keys.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

GlyphEditor::~GlyphEditor() {
    // QWidget's destructor deletes the children after this one has run; the stack's
    // last indexChanged() would call into a panel that is no longer one.
    QObject::disconnect(history_, nullptr, this, nullptr);
}

void GlyphEditor::loadFont(const BascomFont& font) {
    // Cleared before font_ is replaced: indexChanged() runs refreshControls(), which reads
    // font_.glyph(code_), and a shorter new font might not hold the open code. The old commands
    // also carry glyphs of the old font's size.
    history_->clear();
    font_ = font;
    // The baseline for the edited markers. updateFont() leaves it alone, so markers count from the
    // last load.
    original_ = font.glyphs;
    if (font_.glyphs.empty()) {
        code_ = 0;
        working_ = InkGrid(1, 8);
    } else {
        code_ = font_.holds(code_) ? code_ : 32;
        working_ = font_.glyph(code_);
    }
    {
        // Narrowing the range can change the value by itself. With 200 in the field and a new font
        // ending at 127, code_ becomes 32, but setRange() moves the field to 127; unblocked,
        // codeTyped() would open 127.
        const QSignalBlocker quiet(codeField_);
        // For a font without glyphs the range stays 32 to 32, never upside down.
        codeField_->setRange(32, std::max(32, font_.lastCode()));
        codeField_->setValue(std::max(32, code_));
    }
    grid_->setGlyph(working_);
    refreshEdited();
    refreshControls();
    // Sent last, when font, grid and controls agree, and also when the same code stays open, since
    // its glyph may be new.
    if (code_ != 0) {
        emit currentCodeChanged(code_);
    }
}

void GlyphEditor::updateFont(const BascomFont& font) {
    // The commands in the history hold glyphs of the old size and codes of the old range, so they
    // cannot be replayed on a font of another shape.
    if (code_ == 0 || font.bands != font_.bands || font.width != font_.width ||
        font.glyphs.size() != font_.glyphs.size()) {
        loadFont(font);
        return;
    }
    // Asked before font_ is replaced: afterwards a glyph that merely changed in the memo would
    // look like an unapplied change and stay in the grid.
    const bool unapplied = hasUnappliedChange();
    font_ = font;
    // The grid is set only when its glyph really differs, because setGlyph() drops a stroke under
    // way.
    if (!unapplied && working_ != font_.glyph(code_)) {
        working_ = font_.glyph(code_);
        grid_->setGlyph(working_);
    }
    refreshEdited();
    refreshControls();
}

bool GlyphEditor::openCode(int code) {
    // Checked first, so switchTo() can read the glyph without a check of its own.
    if (!font_.holds(code)) {
        return false;
    }
    if (code == code_) {
        return true;
    }
    // When the number was typed, the field already shows the refused code and has to be put back
    // to the open one.
    if (!confirmLeave()) {
        const QSignalBlocker quiet(codeField_);
        codeField_->setValue(code_);
        return false;
    }
    switchTo(code);
    return true;
}

bool GlyphEditor::hasUnappliedChange() const {
    // Compared afresh instead of kept as a flag, so painting a glyph back to its applied form
    // counts as no change. The test for 0 comes first because without a font there is no glyph to
    // compare.
    return code_ != 0 && working_ != font_.glyph(code_);
}

bool GlyphEditor::confirmLeave() {
    if (!hasUnappliedChange()) {
        return true;
    }
    if (dialogs_ == nullptr) {
        return false;
    }
    const QString question =
        QStringLiteral("Das Zeichen %1 ist geändert, aber noch nicht übernommen.\n"
                       "Soll die Änderung übernommen werden?")
            .arg(code_);
    switch (dialogs_->askKeepChange(question)) {
    case KeepChangeAnswer::Keep:
        applyChange();
        return true;
    case KeepChangeAnswer::Discard:
        // Discarding is a change like any other: it goes on the history, and undoing it brings the
        // discarded glyph back.
        pushChange(working_, font_.glyph(code_), QStringLiteral("Verwerfen"));
        return true;
    case KeepChangeAnswer::Cancel:
        break;
    }
    return false;
}

void GlyphEditor::applyChange() {
    if (!hasUnappliedChange()) {
        return;
    }
    // The constructor copies both glyphs before push() runs redo(), which overwrites this very
    // glyph in font_.
    history_->push(new ApplyGlyphCommand(this, code_, font_.glyph(code_), working_));
}

bool GlyphEditor::isEdited(int code) const {
    // Relies on edited_ being ascending, which refreshEdited() ensures by walking the glyphs in
    // order.
    return std::binary_search(edited_.begin(), edited_.end(), code);
}

void GlyphEditor::showWorking(int code, const InkGrid& glyph) {
    if (code != code_) {
        // Asks no question, as undo and redo must not be stopped halfway. switchTo() loads the
        // applied glyph, which the lines below replace with the command's.
        switchTo(code);
    }
    working_ = glyph;
    grid_->setGlyph(working_);
    refreshControls();
}

void GlyphEditor::setApplied(int code, const InkGrid& glyph) {
    // Glyphs start at code 32, so code 65 is index 33. Stored before the signal, because the page
    // may answer with updateFont(). When "Übernehmen" is undone, font_ then already differs from
    // working_, so the grid's change counts as unapplied and stays; stored later, updateFont()
    // would replace it with the old glyph.
    font_.glyphs.at(static_cast<std::size_t>(code - 32)) = glyph;
    // A copy: the page's handler may hand the panel a new font, with new glyphs.
    const InkGrid written = glyph;
    emit applyRequested(code, written);
    refreshEdited();
    refreshControls();
}

void GlyphEditor::switchTo(int code) {
    code_ = code;
    working_ = font_.glyph(code);
    {
        // The field follows the code here; its signal would only lead back into codeTyped().
        const QSignalBlocker quiet(codeField_);
        codeField_->setValue(code);
    }
    grid_->setGlyph(working_);
    refreshControls();
    emit currentCodeChanged(code);
}

void GlyphEditor::edit(GlyphEdit edit, const QString& what) {
    // Works on a copy, so pushChange() can compare before and after; clearing an empty glyph, for
    // instance, leaves no entry in the history.
    InkGrid after = working_;
    ApplyGlyphEdit(after, edit);
    pushChange(working_, after, what);
}

void GlyphEditor::pushChange(const InkGrid& before, const InkGrid& after, const QString& what) {
    // Without a font there is no code to record, and an entry that changes nothing would make one
    // undo step appear dead.
    if (code_ == 0 || before == after) {
        return;
    }
    history_->push(new GlyphChangeCommand(this, code_, before, after, what));
}

void GlyphEditor::copyGlyph() {
    // Kept apart from the font, so the copy outlasts a change of code and even loadFont().
    clipboard_ = working_;
    refreshControls();
}

void GlyphEditor::pasteGlyph() {
    if (!clipboard_) {
        return;
    }
    // A glyph copied from a font of another size keeps its top-left corner.
    InkGrid pasted = *clipboard_;
    // Only the copy is resized, to the open glyph's size, which the font's line needs; clipboard_
    // keeps its full size for later pastes.
    pasted.resize(working_.width(), working_.height());
    pushChange(working_, pasted, QStringLiteral("Einfügen"));
}

void GlyphEditor::codeTyped(int code) {
    if (code != code_) {
        openCode(code);
    }
}

void GlyphEditor::refreshEdited() {
    std::vector<int> edited;
    for (std::size_t i = 0; i < font_.glyphs.size() && i < original_.size(); ++i) {
        // Compares with the loaded glyph, not with the last applied one, so a code drops out again
        // once its old glyph is back. Index 33 gives code 65.
        if (font_.glyphs[i] != original_[i]) {
            edited.push_back(32 + static_cast<int>(i));
        }
    }
    // Signals only a real difference, as this runs after every load, update and apply.
    if (edited != edited_) {
        edited_ = std::move(edited);
        emit editedCodesChanged();
    }
}

void GlyphEditor::refreshControls() {
    // Disables the inner widget with all its controls while no font is loaded.
    content_->setEnabled(code_ != 0);
    const bool unapplied = hasUnappliedChange();
    apply_->setEnabled(unapplied);
    state_->setText(unapplied ? QStringLiteral("Geändert, noch nicht übernommen") : QString());
    paste_->setEnabled(clipboard_.has_value());
    undo_->setEnabled(history_->canUndo());
    redo_->setEnabled(history_->canRedo());
    // Names the step that would be undone, from the text its command was given, such as "Malen".
    undo_->setToolTip(history_->canUndo()
                          ? QStringLiteral("Rückgängig: %1 (Strg+Z)").arg(history_->undoText())
                          : QStringLiteral("Rückgängig (Strg+Z)"));
    redo_->setToolTip(history_->canRedo()
                          ? QStringLiteral("Wiederholen: %1 (Strg+Y)").arg(history_->redoText())
                          : QStringLiteral("Wiederholen (Strg+Y)"));
}

} // namespace zw
