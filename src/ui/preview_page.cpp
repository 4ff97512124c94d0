/*
 * Builds the preview page and keeps its sample display, character table and glyph editor in step
 * with one font text. setFontText() only stores the text with its code page and marks it stale;
 * readFontText() turns it into font_ or into a fault message, once the event loop is free or the
 * page is shown. The table and the editor get their font there, and layOut() then draws the sample
 * text with it and writes the notes. Changes of display size, look and zoom go straight to the
 * views and need no new reading, while a glyph applied in the editor leaves the page as a signal.
 */
#include "ui/preview_page.h"

#include "font/preview.h"
#include "font/preview_displays.h"
#include "font/sample_text.h"
#include "ui/font_table_view.h"
#include "ui/glyph_editor.h"
#include "ui/qt_code_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace zw {

namespace {

QColor ColourOf(const Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

DisplayLook LookOf(const PreviewLook& look) {
    return {ColourOf(look.ink), ColourOf(look.background)};
}

QString Quoted(const QString& text) {
    return QStringLiteral("„%1“").arg(text);
}

// The letter after "&" in `text` becomes the Alt shortcut that puts the keyboard focus on `buddy`;
// without a buddy it would do nothing.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

PreviewPage::PreviewPage(QWidget* parent) : QWidget(parent) {
    displaySize_ = new QComboBox(this);
    displaySize_->setObjectName(QStringLiteral("ComboAnzeige"));
    // The entries stand in the order of kPreviewDisplays, as applyDisplaySize() uses the box's
    // index to look up the preset. "Eigene Größe" has to stay last: its index equals the number of
    // presets, which is how it is told from them.
    for (const PreviewDisplay& preset : kPreviewDisplays) {
        displaySize_->addItem(QStringLiteral("%1 x %2").arg(preset.width).arg(preset.height));
    }
    displaySize_->addItem(QStringLiteral("Eigene Größe"));
    displayWidth_ = new QSpinBox(this);
    displayWidth_->setObjectName(QStringLiteral("SpinAnzeigeBreite"));
    // The range comes before the value: a QSpinBox starts with 0 to 99 and would cut a larger
    // preset, 128 for example, down to 99.
    displayWidth_->setRange(kPreviewDisplaySides.min, kPreviewDisplaySides.max);
    displayWidth_->setValue(kPreviewDisplays[0].width);
    displayWidth_->setAccessibleName(QStringLiteral("Breite der Anzeige in Pixeln"));
    displayHeight_ = new QSpinBox(this);
    displayHeight_->setObjectName(QStringLiteral("SpinAnzeigeHoehe"));
    displayHeight_->setRange(kPreviewDisplaySides.min, kPreviewDisplaySides.max);
    displayHeight_->setValue(kPreviewDisplays[0].height);
    displayHeight_->setAccessibleName(QStringLiteral("Höhe der Anzeige in Pixeln"));
    look_ = new QComboBox(this);
    look_->setObjectName(QStringLiteral("ComboDarstellung"));
    // Same order as kPreviewLooks, which applyLook() reads by the box's index.
    for (const PreviewLook& look : kPreviewLooks) {
        look_->addItem(QString::fromUtf8(look.name));
    }
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("ComboZoom"));
    // Each entry carries its zoom as item data, so applyZoom() need not work it out from the
    // position or the text.
    zoom_->addItem(QStringLiteral("Einpassen"), DisplayView::kFit);
    for (int zoom = 1; zoom <= DisplayView::kMaxZoom; ++zoom) {
        zoom_->addItem(QStringLiteral("%1x").arg(zoom), zoom);
    }

    auto* controls = new QHBoxLayout;
    controls->addWidget(BuddyLabel(QStringLiteral("&Anzeige:"), displaySize_, this));
    controls->addWidget(displaySize_);
    controls->addWidget(displayWidth_);
    controls->addWidget(new QLabel(QStringLiteral("x"), this));
    controls->addWidget(displayHeight_);
    controls->addSpacing(12);
    controls->addWidget(BuddyLabel(QStringLiteral("Darstell&ung:"), look_, this));
    controls->addWidget(look_);
    controls->addSpacing(12);
    controls->addWidget(BuddyLabel(QStringLiteral("Zoo&m:"), zoom_, this));
    controls->addWidget(zoom_);
    controls->addStretch(1);

    sample_ = new QPlainTextEdit(this);
    sample_->setObjectName(QStringLiteral("MemoBeispiel"));
    sample_->setLineWrapMode(QPlainTextEdit::NoWrap);
    sample_->setTabChangesFocus(true);
    sample_->setFixedWidth(220);
    display_ = new DisplayView(this);
    display_->setObjectName(QStringLiteral("Anzeige1"));
    display_->setAccessibleName(QStringLiteral("Anzeige"));
    display_->setToolTip(QStringLiteral(
        "Der Beispieltext, wie LCDAT ihn zeichnet: oben links beginnend, jede Zeile 8 x B "
        "Pixel hoch, am Rand der Anzeige abgeschnitten. Ein fester Font (4. Kopfbyte d = 0) "
        "gibt jedem Zeichen seine W Spalten; ein TT-Font (d > 0) überspringt die leeren "
        "Spalten links und rechts jedes Zeichens und setzt d leere Spalten zwischen die "
        "Zeichen. Ein Zeichen ohne Tinte (das Leerzeichen) behält hier seine volle Breite W: "
        "BASCOMs Dokumentation sagt nicht, wie der Treiber es setzt."));
    auto* displayScroll = new QScrollArea(this);
    displayScroll->setWidget(display_);
    displayScroll->setWidgetResizable(true);
    displayScroll->setFrameShape(QFrame::NoFrame);
    // A zoomed display is larger than its room; the area is the stop the arrow keys
    // scroll it from.
    displayScroll->setObjectName(QStringLiteral("AnzeigeBereich"));
    displayScroll->setAccessibleName(QStringLiteral("Anzeigebereich"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("LabelHinweis"));
    note_->setWordWrap(true);

    auto* sampleColumn = new QVBoxLayout;
    sampleColumn->addWidget(BuddyLabel(QStringLiteral("&Beispieltext:"), sample_, this));
    sampleColumn->addWidget(sample_, 1);
    bascom_ = new QLabel(this);
    bascom_->setObjectName(QStringLiteral("LabelBascomString"));
    bascom_->setWordWrap(true);
    // The strings come from what the user typed; as automatic text, a "<b>" among them could be
    // taken for markup and vanish from the label.
    bascom_->setTextFormat(Qt::PlainText);
    bascom_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // No wider than the sample field above it, so that a long string wraps instead of widening the
    // column.
    bascom_->setMaximumWidth(220);
    bascom_->setVisible(false);
    sampleColumn->addWidget(bascom_);
    auto* top = new QHBoxLayout;
    top->addLayout(sampleColumn);
    top->addWidget(displayScroll, 1);

    table_ = new FontTableView(this);
    table_->setObjectName(QStringLiteral("Zeichentabelle1"));
    table_->setAccessibleName(QStringLiteral("Alle Zeichen des Fonts"));
    auto* tableScroll = new QScrollArea(this);
    tableScroll->setWidget(table_);
    tableScroll->setWidgetResizable(false);
    tableScroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The table takes the keys itself and scrolls the area with its current cell; a stop
    // of the area besides would be a second, nameless one for the same thing.
    tableScroll->setFocusPolicy(Qt::NoFocus);
    // The table takes as many columns as the area's width holds; only its rows scroll.
    tableScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is there even when all rows fit. If it came and went, it would change the viewport's
    // width, with that the number of columns, and so the number of rows that decides whether it is
    // needed.
    tableScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The viewport is watched, not the scroll area, because its width is what is left for the
    // table beside the scroll bar. eventFilter() knows it again by tableView_.
    tableScroll->viewport()->installEventFilter(this);
    tableView_ = tableScroll->viewport();
    editor_ = new GlyphEditor(this);
    editor_->setObjectName(QStringLiteral("Zeicheneditor1"));
    auto* tableColumn = new QVBoxLayout;
    tableColumn->addWidget(BuddyLabel(QStringLiteral("Alle Zei&chen:"), table_, this));
    tableColumn->addWidget(tableScroll, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(tableColumn, 1);
    bottom->addWidget(editor_, 1);

    // The display above, the characters and the editor below; the user moves the line
    // between them.
    auto* upper = new QWidget(this);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addLayout(top, 1);
    upperLayout->addWidget(note_);
    auto* lower = new QWidget(this);
    bottom->setContentsMargins(0, 0, 0, 0);
    lower->setLayout(bottom);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("VorschauTeiler"));
    split->setChildrenCollapsible(false);
    split->addWidget(upper);
    split->addWidget(lower);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addLayout(controls);
    page->addWidget(split, 1);

    // Connected only after the boxes are filled and the spin boxes set, so none of that calls a
    // slot while the page is half built. The first state is therefore applied by hand at the end
    // of the constructor.
    connect(displaySize_, &QComboBox::currentIndexChanged, this, [this] { applyDisplaySize(); });
    connect(displayWidth_, &QSpinBox::valueChanged, this, [this] { applyDisplaySize(); });
    connect(displayHeight_, &QSpinBox::valueChanged, this, [this] { applyDisplaySize(); });
    connect(look_, &QComboBox::currentIndexChanged, this, [this] { applyLook(); });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });
    connect(sample_, &QPlainTextEdit::textChanged, this, [this] { layOut(); });
    connect(table_, &FontTableView::codeClicked, this, &PreviewPage::codeChosen);
    // The table marks the code the editor really shows, not the one clicked, so the two agree even
    // if the editor stays on another glyph.
    connect(table_, &FontTableView::codeClicked, this, [this](int code) {
        editor_->openCode(code);
        table_->setCurrentCode(editor_->currentCode());
    });
    connect(editor_, &GlyphEditor::currentCodeChanged, table_, &FontTableView::setCurrentCode);
    // The whole set is handed over at each change, so a code that is no longer edited loses its
    // mark too.
    connect(editor_, &GlyphEditor::editedCodesChanged, this, [this] {
        QSet<int> edited;
        for (const int code : editor_->editedCodes()) {
            edited.insert(code);
        }
        table_->setEditedCodes(edited);
    });
    connect(editor_, &GlyphEditor::applyRequested, this, &PreviewPage::glyphApplied);

    // The glyph editor's Ctrl+Z and Ctrl+Y work from anywhere on the page, but in the
    // sample text, which has its own.
    editor_->setUndoScope(*this);
    // In a box of the row above, Ctrl+PgDn and Ctrl+PgUp choose the next or the one
    // before, as a list box on Windows does, instead of turning the window's page.
    for (QComboBox* box : {displaySize_, look_, zoom_}) {
        box->installEventFilter(this);
    }

    // Brings the views to the state the boxes show. readFontText() can run before any
    // setFontText(): the text is still empty, and that case is settled before codePage_ is used.
    applyDisplaySize();
    applyLook();
    applyZoom();
    resetSampleText();
    readFontText();
}

// Serves two kinds of watched widgets: the table's viewport, whose resizing sets the table's
// width, and the three boxes, whose Ctrl+PgDn and Ctrl+PgUp are taken in two steps. Returning
// false lets the viewport handle its resize as usual.
bool PreviewPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tableView_ && event->type() == QEvent::Resize) {
        table_->fitWidth(tableView_->width());
        return false;
    }
    auto* box = qobject_cast<QComboBox*>(watched);
    // The window turns its pages on these keys; in a box of this row the box takes them.
    if (box != nullptr && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp)) {
            // An accepted ShortcutOverride makes Qt send the key to the box as an ordinary
            // KeyPress instead of firing the window's shortcut; the branch below then acts on that
            // KeyPress. Neither branch works without the other.
            event->accept();
            return true;
        }
    }
    if (box != nullptr && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp)) {
            const int step = key->key() == Qt::Key_PageDown ? 1 : -1;
            // Stops at both ends: in a box of 6 entries, PgDn on index 5 gives 6 and is held at 5,
            // and PgUp on 0 stays at 0. An index of -1 would empty the box and be no valid
            // position for the lookups in applyLook() and applyDisplaySize().
            box->setCurrentIndex(std::clamp(box->currentIndex() + step, 0, box->count() - 1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Called with the memo's text as it changes. The code page is kept and compared by address, so the
// object must outlive its use here; the same text in another code page counts as a change, since
// its bytes differ.
void PreviewPage::setFontText(const QString& text, const CodePage& codePage) {
    if (text == text_ && &codePage == codePage_) {
        return;
    }
    text_ = text;
    codePage_ = &codePage;
    stale_ = true;
    if (isVisible()) {
        // A conversion writes the memo line by line: read it once, after the last one.
        QTimer::singleShot(0, this, [this] { refresh(); });
    }
}

void PreviewPage::refresh() {
    if (stale_) {
        readFontText();
    }
}

bool PreviewPage::confirmLeave() {
    return editor_->confirmLeave();
}

void PreviewPage::setDialogs(Dialogs* dialogs) {
    editor_->setDialogs(dialogs);
}

void PreviewPage::showEvent(QShowEvent* event) {
    // The note is selectable, so that a fault can be copied. A selectable label lays its
    // text out as a document, at every width the window tries while it works out its
    // minimum size (a fifteenth of the window's start); it becomes selectable when it is
    // first seen.
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QWidget::showEvent(event);
    // A text set while the page was hidden has only raised stale_ and is read now. Showing the
    // page again with the same text costs nothing.
    refresh();
}

// Leaves either a font in font_ or the reason for its absence in fontFault_, which layOut() shows
// as the note. There are three faults: a text of nothing but white space, a character the code
// page has no byte for, and bytes that ReadFontText() rejects with a line number.
void PreviewPage::readFontText() {
    stale_ = false;
    font_.reset();
    fontFault_.clear();
    if (text_.trimmed().isEmpty()) {
        fontFault_ = QStringLiteral("Das Memo auf „Inhalt Datei“ hält noch keinen Fonttext: "
                                    "„Konvertieren (ohne Speichern)“ oder Datei › „Font öffnen…“.");
    } else if (const auto bytes = ToCodePageKept(*codePage_, text_)) {
        try {
            font_ = ReadFontText(*bytes, *codePage_);
        } catch (const FontTextError& error) {
            fontFault_ = QStringLiteral("Der Text auf „Inhalt Datei“ ist kein gültiger Fonttext: "
                                        "Zeile %1: %2")
                             .arg(error.line())
                             .arg(QString::fromUtf8(error.what()));
        }
    } else {
        fontFault_ = QStringLiteral("Der Text auf „Inhalt Datei“ enthält das Zeichen %1, das es "
                                    "in %2 nicht gibt: unter „Codepage:“ eine Codepage mit "
                                    "diesem Zeichen wählen oder das Zeichen ersetzen.")
                         .arg(Quoted(FirstCharacterOutsideKept(*codePage_, text_)),
                              CodePageTitle(*codePage_));
    }
    // The table is given the address of the font inside font_, which the reset above has ended, so
    // it has to be told after every reading, with null when there is no font.
    table_->setFont(font_ ? &*font_ : nullptr);
    if (font_) {
        // A text typed half-way is no font; the editor keeps its glyph until the memo
        // holds one again.
        if (newFontText_) {
            // Cleared only when a font was really read: if a new text is faulty at first and then
            // repaired, the editor still loads it as a new one.
            newFontText_ = false;
            editor_->loadFont(*font_);
        } else {
            editor_->updateFont(*font_);
        }
        table_->setCurrentCode(editor_->currentCode());
    }
    // defaultSample_ still holds the lines of the font before. A sample equal to them gives way to
    // the new font's lines, while one the user has changed stays. At the start both are empty, so
    // the first font brings its sample in.
    if (sample_->toPlainText() == defaultSample_) {
        resetSampleText();
    }
    // Needed even after a new sample was put in, because resetSampleText() holds back the signal
    // that would lay it out.
    layOut();
}

void PreviewPage::resetSampleText() {
    // Without a font there is nothing to show; the font's own sample comes with it.
    QStringList lines;
    if (font_) {
        for (const std::string& line : DefaultSampleLines(*font_, *codePage_)) {
            lines.append(FromCodePage(*codePage_, line));
        }
    }
    defaultSample_ = lines.join(QLatin1Char('\n'));
    // Without the blocker, textChanged would run layOut() in the middle of readFontText(), which
    // calls it at its end anyway.
    const QSignalBlocker blocker(sample_);
    sample_->setPlainText(defaultSample_);
}

// Draws the sample text and rewrites both labels from nothing each time. The BASCOM string is
// cleared first, so that none of the early returns leaves the string of an earlier text standing.
void PreviewPage::layOut() {
    bascom_->clear();
    bascom_->setVisible(false);
    if (!font_) {
        // An empty grid of size 0 x 0 takes the former picture away, so the fault is not shown
        // beside an outdated drawing.
        display_->setInk(InkGrid(), 0, 0);
        note_->setText(fontFault_);
        return;
    }
    Preview preview = LayOutPreview(*font_, *codePage_, sample_->toPlainText().toStdString());
    // Where a character lies on a code of its own, the program has to name the code: the
    // strings of a text of the user's (the font's own lines show every character).
    if (!font_->mapped.empty() && !preview.bascomStrings.empty() &&
        sample_->toPlainText() != defaultSample_) {
        QStringList literals;
        for (const std::string& literal : preview.bascomStrings) {
            literals.append(QString::fromStdString(literal));
        }
        bascom_->setText(
            QStringLiteral("Als BASCOM-String: %1").arg(literals.join(QStringLiteral(", "))));
        bascom_->setVisible(true);
    }
    if (!preview.tooLarge.empty()) {
        // A text too long for any picture: nothing is drawn of it.
        display_->setInk(InkGrid(), 0, 0);
        note_->setText(QString::fromStdString(preview.tooLarge));
        return;
    }
    // A reference that is not const, so the ink can be moved out of the preview instead of copied.
    // Only the ink is given up; missingCodes is still read below.
    LaidOutText& laidOut = preview.picture;
    display_->setInk(std::move(laidOut.ink), laidOut.width, laidOut.height);
    QStringList missing;
    for (const int code : laidOut.missingCodes) {
        // Code 0 has no visible character to quote. Characters the code page lacks are named in a
        // sentence of their own further down.
        if (code == 0) {
            continue;
        }
        // The code becomes a single byte again, to be read through the code page: 228 is byte E4
        // hex, in Windows-1252 "ä", and is listed as „ä“ (228). Where char is signed the value
        // turns negative, but the byte is the same.
        const char byte = static_cast<char>(code);
        missing.append(QStringLiteral("%1 (%2)")
                           .arg(Quoted(FromCodePage(*codePage_, std::string_view(&byte, 1))))
                           .arg(code));
    }
    QStringList parts;
    if (!missing.isEmpty()) {
        parts.append(QStringLiteral("Nicht im Font (Zeichen %1 bis %2), als Rahmen gezeigt: %3.")
                         .arg(32)
                         .arg(font_->lastCode())
                         .arg(missing.join(QStringLiteral(", "))));
    }
    if (!preview.sample.outsideCodePage.empty()) {
        QStringList quoted;
        for (const std::string& character : preview.sample.outsideCodePage) {
            quoted.append(Quoted(QString::fromStdString(character)));
        }
        parts.append(QStringLiteral("Nicht in %1, als Rahmen gezeigt: %2.")
                         .arg(CodePageTitle(*codePage_), quoted.join(QStringLiteral(", "))));
    }
    // With nothing to report the joined text is empty, which also removes the note of the layout
    // before.
    note_->setText(parts.join(QLatin1Char(' ')));
}

QString PreviewPage::note() const {
    return note_->text();
}

// Empty whenever the label is hidden, as layOut() clears and hides it together.
QString PreviewPage::bascomHint() const {
    return bascom_->text();
}

// A preset locks the two spin boxes and writes its sides into them; "Eigene Größe" unlocks them
// with the last values still in place, as a start for the user's own.
void PreviewPage::applyDisplaySize() {
    const int index = displaySize_->currentIndex();
    const bool own = index >= static_cast<int>(kPreviewDisplays.size());
    displayWidth_->setEnabled(own);
    displayHeight_->setEnabled(own);
    if (!own) {
        // Both spin boxes call this method when they change. Unblocked, a step from 128 x 64 to
        // 240 x 128 would first set the display to 240 x 64 if the width's signal came through
        // before the height was written.
        const QSignalBlocker width(displayWidth_);
        const QSignalBlocker height(displayHeight_);
        displayWidth_->setValue(kPreviewDisplays[static_cast<std::size_t>(index)].width);
        displayHeight_->setValue(kPreviewDisplays[static_cast<std::size_t>(index)].height);
    }
    display_->setDisplaySize(QSize(displayWidth_->value(), displayHeight_->value()));
}

// One look goes to the display and the table, so that both show the font in the same colours.
void PreviewPage::applyLook() {
    const DisplayLook look =
        LookOf(kPreviewLooks.at(static_cast<std::size_t>(look_->currentIndex())));
    display_->setLook(look);
    table_->setLook(look);
}

void PreviewPage::applyZoom() {
    display_->setZoom(zoom_->currentData().toInt());
}

} // namespace zw
