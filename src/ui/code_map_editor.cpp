/*
 * Edits a table that maps codes to characters, each row with an optional font file, and turns it
 * into the list a run needs. The table items are the only store: a row is joined into one text,
 * and ParseCodeMaps() reads it, both for the strict maps() and for the lenient shownMaps() and
 * rowOfCode(). Edits by the user end in edited(), which drops outdated messages and emits
 * mapsEdited. Code that writes cells itself blocks the table's signals, and in places also sets
 * writing_, so that its own changes are not taken for the user's.
 */
#include "ui/code_map_editor.h"

#include "ui/caption_button.h"
#include "ui/dialogs.h"

#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zw {

namespace {

// The file of a "Schrift" cell, kept whole behind the name it shows.
constexpr int kFileRole = Qt::UserRole;

// Background of the one cell that a fault points at.
const QColor kMarked(255, 200, 200);

// Goes through UCS-4 because a character above U+FFFF takes two QChars: U+1F600 gives a string of
// length 2.
QString CharacterText(char32_t character) {
    const char32_t one[] = {character};
    return QString::fromUcs4(one, 1);
}

} // namespace

// Table, buttons and labels are created without a parent; adding them to the box's layouts gives
// them one, and with it an owner.
CodeMapEditor::CodeMapEditor(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Zuordnung1"));
    table_ = new QTableWidget(0, 3);
    table_->setObjectName(QStringLiteral("StringGridZuordnung"));
    table_->setAccessibleName(QStringLiteral("Zuordnung"));
    table_->setAccessibleDescription(
        QStringLiteral("Je Zeile ein Code und das Zeichen, das dort steht: ein Zeichen oder "
                       "U+XXXX. Schrift leer: die Schrift des Laufs; Enter in der Spalte "
                       "Schrift wählt eine Schriftdatei, Entf nimmt sie weg."));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Code"), QStringLiteral("Zeichen"), QStringLiteral("Schrift")});
    table_->horizontalHeaderItem(FontColumn)
        ->setToolTip(QStringLiteral("Leer: die Schrift des Laufs. Doppelklick oder Enter: eine "
                                    "andere Schriftdatei wählen; Entf: wieder die des Laufs."));
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setColumnWidth(CodeColumn, 48);
    table_->setColumnWidth(CharacterColumn, 64);
    // Tab leaves the table for the next control instead of walking through the cells.
    table_->setTabKeyNavigation(false);
    // The filter sees a key before the table does, which lets Enter, F2 and Entf act on a cell
    // that cannot be edited by typing.
    table_->installEventFilter(this);

    add_ = new CaptionButton(QStringLiteral("Zeile hinz&ufügen"));
    add_->setObjectName(QStringLiteral("ButtonZuordnungNeu"));
    // Every letter of "wegnehmen" and "entfernen" is taken on this page; the button shows
    // the style's waste bin, and Entf in the row's code or character does the same.
    remove_ = new QPushButton;
    remove_->setObjectName(QStringLiteral("ButtonZuordnungWeg"));
    remove_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    remove_->setAccessibleName(QStringLiteral("Zeile wegnehmen"));
    remove_->setToolTip(QStringLiteral("Zeile wegnehmen (Entf in ihrem Code oder Zeichen)"));
    remove_->setEnabled(false);

    fault_ = new QLabel;
    fault_->setObjectName(QStringLiteral("LabelZuordnungFehler"));
    fault_->setWordWrap(true);
    // Faults can quote what the user typed, so a "<" must show as itself and not start markup.
    fault_->setTextFormat(Qt::PlainText);
    QPalette faultPalette = fault_->palette();
    faultPalette.setColor(QPalette::WindowText, QColor(176, 0, 0));
    fault_->setPalette(faultPalette);
    fault_->setVisible(false);
    packed_ = new QLabel;
    packed_->setObjectName(QStringLiteral("LabelGepackt"));
    packed_->setWordWrap(true);
    packed_->setTextFormat(Qt::PlainText);
    packed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    packed_->setVisible(false);

    // A box like the page's others: its caption names the table, and the letters of
    // the page are all given to its controls.
    auto* box = new QGroupBox(QStringLiteral("Zuordnung:"), this);
    box->setObjectName(QStringLiteral("GroupBoxZuordnung"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    auto* inner = new QVBoxLayout(box);
    inner->addWidget(table_, 1);
    inner->addLayout(buttons);
    inner->addWidget(fault_);
    inner->addWidget(packed_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    connect(add_, &QPushButton::clicked, this, [this] { addRow(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeRow(); });
    // Fires for a typed change, but also for a new background or tooltip; writing_ keeps those
    // made by this class out.
    connect(table_, &QTableWidget::itemChanged, this, [this] {
        if (!writing_) {
            edited();
        }
    });
    // The row is -1 when there is no current cell, and then there is nothing to remove.
    connect(table_, &QTableWidget::currentCellChanged, this,
            [this](int row) { remove_->setEnabled(row >= 0); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == FontColumn) {
            chooseFont(row);
        }
    });
}

// Returning true ends the key's way, so the table does not react to it as well. Entf depends on
// the column: in the code or character it removes the row, in the font column it only takes the
// file away.
bool CodeMapEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        table_->currentColumn() != FontColumn && table_->currentRow() >= 0) {
        removeRow();
        return true;
    }
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        table_->currentColumn() == FontColumn) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = table_->currentRow();
        if (row >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2)) {
            chooseFont(row);
            return true;
        }
        if (row >= 0 && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
            clearFont(row);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Appends an empty row, makes its code cell current and reports a single edit.
void CodeMapEditor::addRow() {
    const int row = table_->rowCount();
    {
        // Without the blocker each of the three new items would report an edit. It ends before
        // setCurrentCell(), whose signal is needed to enable the remove button.
        const QSignalBlocker blocker(table_);
        table_->insertRow(row);
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem;
            if (column == FontColumn) {
                // The cell shows only a file name while the path lies behind it, so it changes
                // through chooseFont() and clearFont(), not by typing.
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            }
            table_->setItem(row, column, item);
        }
    }
    table_->setCurrentCell(row, CodeColumn);
    table_->setFocus();
    edited();
}

void CodeMapEditor::removeRow() {
    const int row = table_->currentRow();
    if (row < 0) {
        return;
    }
    {
        const QSignalBlocker blocker(table_);
        table_->removeRow(row);
    }
    // The table's signals were blocked during the removal, so the button is set by hand; it goes
    // off when the last row is gone.
    remove_->setEnabled(table_->currentRow() >= 0);
    edited();
}

// A cancelled dialog leaves the cell as it was and reports no edit.
void CodeMapEditor::chooseFont(int row) {
    const std::optional<QString> file = dialogs_.chooseFontFile(fontFolder_);
    if (!file) {
        return;
    }
    fontFolder_ = QFileInfo(*file).absolutePath();
    QTableWidgetItem* item = table_->item(row, FontColumn);
    // Data, text and tooltip would each report an edit; blocked, they count as one. mapsEdited
    // still goes out, because this widget emits it and only the table is blocked.
    const QSignalBlocker blocker(table_);
    item->setData(kFileRole, *file);
    item->setText(QFileInfo(*file).fileName());
    item->setToolTip(*file);
    table_->viewport()->update();
    edited();
}

// A row without a file returns early, so pressing Entf there does not report an edit.
void CodeMapEditor::clearFont(int row) {
    QTableWidgetItem* item = table_->item(row, FontColumn);
    if (item->data(kFileRole).toString().isEmpty()) {
        return;
    }
    const QSignalBlocker blocker(table_);
    item->setData(kFileRole, QString());
    item->setText(QString());
    item->setToolTip(QString());
    table_->viewport()->update();
    edited();
}

// Gives what the parser needs, not always what the cell shows: for the font column that is the
// whole path. A cell without an item reads as empty.
QString CodeMapEditor::cellText(int row, int column) const {
    const QTableWidgetItem* item = table_->item(row, column);
    if (item == nullptr) {
        return {};
    }
    // The character as typed: a blank one is a character too.
    return column == FontColumn   ? item->data(kFileRole).toString()
           : column == CodeColumn ? item->text().trimmed()
                                  : item->text();
}

// Writes a row in the parser's form: code 228, character ä and file /f/a.ttf give
// "228=ä@/f/a.ttf", and without a file "228=ä".
QString CodeMapEditor::rowItem(int row) const {
    QString item = cellText(row, CodeColumn) + QLatin1Char('=') + cellText(row, CharacterColumn);
    if (const QString file = cellText(row, FontColumn); !file.isEmpty()) {
        item += QLatin1Char('@') + file;
    }
    return item;
}

void CodeMapEditor::edited() {
    // The hints described the rows as they were before this edit.
    showPacked({});
    // A fault named before is looked at again as the rows are now.
    if (!fault().isEmpty()) {
        showFault(QString());
    }
    emit mapsEdited();
}

// Stops at the first row the parser refuses and marks it; otherwise returns the maps sorted by
// code, with no code twice. A row whose code and character are both empty is skipped, even if it
// names a font.
std::optional<std::vector<CodeMap>> CodeMapEditor::maps(int lastCode) {
    std::vector<CodeMap> all;
    // Runs parallel to `all`: the table row each map came from, kept separately because the parser
    // may return several maps for one row.
    std::vector<int> rowOf;
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (cellText(row, CodeColumn).isEmpty() && cellText(row, CharacterColumn).isEmpty()) {
            continue;
        }
        const CodeMapsResult parsed = ParseCodeMaps(rowItem(row).toStdString(), lastCode);
        if (!parsed.error.empty()) {
            // The code on its own, with a character that is surely one, tells whose fault.
            const bool codeTaken =
                ParseCodeMaps((cellText(row, CodeColumn) + QStringLiteral("=A")).toStdString(),
                              lastCode)
                    .error.empty();
            showFault(QStringLiteral("Zuordnung, Zeile %1: %2")
                          .arg(row + 1)
                          .arg(QString::fromStdString(parsed.error)),
                      row, codeTaken ? CharacterColumn : CodeColumn);
            return std::nullopt;
        }
        for (const CodeMap& map : parsed.maps) {
            all.push_back(map);
            rowOf.push_back(row);
        }
    }
    // Sorts indexes rather than the maps, so that rowOf still leads from a map back to its row.
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Stable, so equal codes stay in table order and the later row gets the blame. Codes 65, 70,
    // 65 give the order 0, 2, 1, and the fault names row 3.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return all[a].code < all[b].code; });
    std::vector<CodeMap> sorted;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const CodeMap& map = all[order[i]];
        // After sorting, equal codes are neighbours, so comparing with the last one taken is
        // enough.
        if (!sorted.empty() && sorted.back().code == map.code) {
            // The engine's words, as zeichenwerk-cli says it of two --map lists.
            showFault(QStringLiteral("Zuordnung, Zeile %1: Code %2 ist zweimal zugeordnet")
                          .arg(rowOf[order[i]] + 1)
                          .arg(map.code),
                      rowOf[order[i]], CodeColumn);
            return std::nullopt;
        }
        sorted.push_back(map);
    }
    // A successful pass also removes the mark and text of an earlier fault.
    showFault(QString());
    return sorted;
}

// Keeps table order, reports no fault and does not look for duplicates. It reads with 255 as the
// highest code, whatever range the run has.
std::vector<CodeMap> CodeMapEditor::shownMaps() const {
    std::vector<CodeMap> shown;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const CodeMapsResult parsed = ParseCodeMaps(rowItem(row).toStdString(), 255);
        shown.insert(shown.end(), parsed.maps.begin(), parsed.maps.end());
    }
    return shown;
}

// Replaces all rows and emits mapsEdited once at the end. It does not go through edited(), so the
// packed hints stay as they are.
void CodeMapEditor::setMaps(const std::vector<CodeMap>& maps) {
    {
        const QSignalBlocker blocker(table_);
        writing_ = true;
        table_->setRowCount(0);
        for (const CodeMap& map : maps) {
            const int row = table_->rowCount();
            table_->insertRow(row);
            table_->setItem(row, CodeColumn, new QTableWidgetItem(QString::number(map.code)));
            // A character that shows as nothing is written as its number.
            const std::string name = CharacterName(map.character);
            // A name with a space in it puts the character itself into the cell; one without a
            // space is written as it stands.
            table_->setItem(row, CharacterColumn,
                            new QTableWidgetItem(name.find(' ') != std::string::npos
                                                     ? CharacterText(map.character)
                                                     : QString::fromStdString(name)));
            auto* font = new QTableWidgetItem;
            font->setFlags(font->flags() & ~Qt::ItemIsEditable);
            // Without a file the role stays unset, which cellText() reads as an empty path,
            // meaning the font of the run.
            if (!map.file.empty()) {
                const QString file = QString::fromStdString(map.file);
                font->setData(kFileRole, file);
                font->setText(QFileInfo(file).fileName());
                font->setToolTip(file);
            }
            table_->setItem(row, FontColumn, font);
        }
        writing_ = false;
    }
    table_->viewport()->update();
    // The current cell may have vanished with the old rows while the table's signals were blocked,
    // so the button is brought up to date here.
    remove_->setEnabled(table_->currentRow() >= 0);
    showFault(QString());
    emit mapsEdited();
}

// One line per character; an empty list clears the label and hides it, which is how edited() uses
// it.
void CodeMapEditor::showPacked(const std::vector<PackedCharacter>& packed) {
    QStringList lines;
    for (const PackedCharacter& character : packed) {
        lines.append(QString::fromStdString(PackedHint(character)));
    }
    packed_->setText(lines.join(QLatin1Char('\n')));
    packed_->setVisible(!lines.isEmpty());
}

QString CodeMapEditor::fault() const {
    return fault_->text();
}

// Visits every cell, so at most one stays marked. An empty text clears all marks and hides the
// label; a row of -1, as rowOfCode() may return, marks no cell but still shows the text.
void CodeMapEditor::showFault(const QString& text, int row, int column) {
    // Setting a background counts as an item change; if it reached edited(), the fault being shown
    // would be cleared again at once.
    const QSignalBlocker blocker(table_);
    writing_ = true;
    for (int r = 0; r < table_->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            if (QTableWidgetItem* item = table_->item(r, c)) {
                const bool marked = !text.isEmpty() && r == row && c == column;
                item->setBackground(marked ? QBrush(kMarked) : QBrush());
            }
        }
    }
    writing_ = false;
    table_->viewport()->update();
    fault_->setText(text);
    fault_->setVisible(!text.isEmpty());
}

// Returns the first row that maps the code, or -1 if none does. Rows are parsed anew on each call,
// so the answer fits the table as it is now.
int CodeMapEditor::rowOfCode(int code) const {
    for (int row = 0; row < table_->rowCount(); ++row) {
        const CodeMapsResult parsed = ParseCodeMaps(rowItem(row).toStdString(), 255);
        if (std::any_of(parsed.maps.begin(), parsed.maps.end(),
                        [code](const CodeMap& map) { return map.code == code; })) {
            return row;
        }
    }
    return -1;
}

} // namespace zw
