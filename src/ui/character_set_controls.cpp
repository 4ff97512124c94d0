/*
 * Puts the controls of the character set into two layouts the window already has, and turns what
 * the user entered there into values for a run. Methods that can refuse an entry show the reason
 * in a box and return nothing, so a caller has to stop on an empty result. The byte count takes a
 * separate path: showBytes() keeps the three numbers behind it in shown_, and markBytes() compares
 * them with the limit again whenever the count or the limit's text changes, without needing the
 * job.
 */
#include "ui/character_set_controls.h"

#include "font/font_file.h"
#include "font/number_ranges.h"
#include "model/font_text.h"
#include "ui/caption_button.h"
#include "ui/code_map_editor.h"
#include "ui/dialogs.h"
#include "ui/error_text.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <vector>

namespace zw {

namespace {

// Every item of the grid from `row` on moves one row down, so that `row` is free.
void InsertGridRow(QGridLayout& grid, int row) {
    // An item taken out of the grid, with the position it had; between takeAt() and addItem() no
    // layout owns the item.
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> moved;
    // Runs from the last index down because takeAt(i) shifts the items behind i; the indexes still
    // to be visited stay valid.
    for (int i = grid.count() - 1; i >= 0; --i) {
        Placed placed{nullptr, 0, 0, 0, 0};
        grid.getItemPosition(i, &placed.row, &placed.column, &placed.rowSpan, &placed.columnSpan);
        if (placed.row >= row) {
            placed.item = grid.takeAt(i);
            moved.push_back(placed);
        }
    }
    // The items were collected last first, so walking backwards adds them in their former order.
    // With `row` 1, items in rows 1 and 2 end up in rows 2 and 3, and row 0 is untouched.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        grid.addItem(it->item, it->row + 1, it->column, it->rowSpan, it->columnSpan,
                     it->item->alignment());
    }
}

} // namespace

// Both layouts must already sit on a widget, since that widget becomes the parent of the new
// controls.
CharacterSetControls::CharacterSetControls(QGridLayout& rangeBox, QGridLayout& conversionBox,
                                           QWidget& mapParent, Dialogs& dialogs, QObject* parent)
    : QObject(parent), dialogs_(dialogs) {
    maps_ = new CodeMapEditor(dialogs, &mapParent);

    QWidget* box = rangeBox.parentWidget();
    program_ = new CaptionButton(QStringLiteral("Zeichen aus &Programm…"), box);
    program_->setObjectName(QStringLiteral("ButtonProgramm"));
    program_->setToolTip(QStringLiteral(
        "Ein BASCOM-Programm (.bas: die Zeichen seiner Strings) oder ein Text (alle seine "
        "Zeichen): „Bis:“ wird der höchste Code, den es braucht, jeder andere Code wird leer "
        "gezeichnet, wie zeichenwerk-cli --chars-from."));
    // No method of this class enables the button; programButton() hands it out for that.
    program_->setEnabled(false);

    bytes_ = new QLabel(box);
    bytes_->setObjectName(QStringLiteral("LabelBytes"));
    bytesTip_ = QStringLiteral(
        "Der Flash, den der Font braucht: 4 Bytes Kopf und je Code von 32 bis „Bis:“ B × W "
        "Bytes (B Bänder zu 8 Zeilen, W Spalten), nach „Start“ und jeder Änderung des "
        "Arbeitsrasters.");
    bytes_->setToolTip(bytesTip_);

    maxBytes_ = new QLineEdit(conversionBox.parentWidget());
    maxBytes_->setObjectName(QStringLiteral("EditHoechstensBytes"));
    maxBytes_->setAccessibleName(QStringLiteral("Höchstens Bytes"));
    maxBytes_->setToolTip(QStringLiteral(
        "Leer oder 0: keine Grenze. Sonst scheitert „Konvertieren“ an einem Font, der mehr "
        "Bytes Flash braucht, und nennt, was hineinpasst (zeichenwerk-cli --max-bytes)."));
    // Nine digits at most keep typed input at or below 999999999; whether the number is in range
    // is decided in maxBytes().
    maxBytes_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), box));
    auto* maxLabel = new QLabel(QStringLiteral("Höchstens B&ytes:"), conversionBox.parentWidget());
    maxLabel->setBuddy(maxBytes_);

    // Below "Von:" and "Bis:", the button that sets them; below the working cell's
    // "Höhe:" and "Breite:", what it costs; the boxes keep their width.
    const int columns = rangeBox.columnCount();
    // The second insertion counts with the first already done: old row 1 now lies in row 2, so the
    // free row below it is 3, and old row 2 ends up in row 4.
    InsertGridRow(rangeBox, 1);
    rangeBox.addWidget(program_, 1, 0, 1, columns, Qt::AlignLeft);
    InsertGridRow(rangeBox, 3);
    rangeBox.addWidget(bytes_, 3, 0, 1, columns);
    // A setting of the conversion, under "Abstand (TT):".
    InsertGridRow(conversionBox, 2);
    conversionBox.addWidget(maxLabel, 2, 0);
    conversionBox.addWidget(maxBytes_, 2, 1);

    // The mark follows the limit as it is typed.
    QObject::connect(maxBytes_, &QLineEdit::textChanged, bytes_, [this] { markBytes(); });
}

// Works on its own copy of the settings, and `settings.to` is the highest code a row may map. The
// blank codes must be sorted ascending, because they are looked up by binary search.
std::optional<RunSettings> CharacterSetControls::withMaps(RunSettings settings) {
    std::optional<std::vector<CodeMap>> maps = maps_->maps(settings.to);
    if (!maps) {
        // maps() has already marked the cell and written the fault beside the table; the box
        // repeats that text.
        dialogs_.showError(maps_->fault());
        return std::nullopt;
    }
    for (const CodeMap& map : *maps) {
        if (std::binary_search(settings.blankCodes.begin(), settings.blankCodes.end(), map.code)) {
            // zeichenwerk-cli refuses --map and --blank of one code: the copied command
            // must make this font.
            maps_->showFault(
                QStringLiteral("Zuordnung: Code %1 ist zugeordnet und in der Bereichstabelle "
                               "überschrieben, also leer gezeichnet; ein Code ist entweder "
                               "leer oder trägt ein Zeichen.")
                    .arg(map.code),
                maps_->rowOfCode(map.code), CodeMapEditor::CodeColumn);
            dialogs_.showError(maps_->fault());
            return std::nullopt;
        }
    }
    settings.maps = std::move(*maps);
    return settings;
}

// Reads the text up to twice: first with 0 allowed, so that "0" and "000" return 0 for no limit,
// then, for any other number, against the real range with its lower end.
std::optional<long long> CharacterSetControls::maxBytes() {
    const std::string text = maxBytes_->text().trimmed().toStdString();
    if (text.empty()) {
        return 0;
    }
    // 0, however many zeros, is no limit; any other number lies in the range --max-bytes
    // takes, and is refused in the same words.
    WholeNumber number = ReadWholeNumber(text, {0, kMaxFlashBytes.max});
    if (number.problem.empty() && number.value != 0) {
        number = ReadWholeNumber(text, kMaxFlashBytes);
    }
    if (!number.problem.empty()) {
        dialogs_.showError(
            QStringLiteral("Höchstens Bytes: %1.").arg(QString::fromStdString(number.problem)));
        maxBytes_->setFocus();
        return std::nullopt;
    }
    return number.value;
}

std::optional<ProgramText> CharacterSetControls::chooseProgram() {
    const std::optional<ProgramChoice> choice = dialogs_.chooseProgram(programFolder_);
    if (!choice) {
        return std::nullopt;
    }
    // Remembered before the file is read, so the next dialog starts in this folder even if reading
    // fails.
    programFolder_ = QFileInfo(choice->path).absolutePath();
    ProgramText program;
    // Only a UserError becomes a message; any other exception passes on to the caller.
    try {
        program.bytes = ReadProgramFile(choice->path.toStdString());
    } catch (const UserError& error) {
        dialogs_.showError(ErrorText(error));
        return std::nullopt;
    }
    // As zeichenwerk-cli tells a BASCOM program from a text: by the name's ending.
    program.basic = choice->path.endsWith(QStringLiteral(".bas"), Qt::CaseInsensitive);
    program.pack = choice->pack;
    program.name = choice->path.toStdString();
    return program;
}

// Counts from the job's settings and overlay, not from the window's fields. By the formula in the
// tooltip, codes 32 to 127 with 2 bands and 8 columns take 4 + 96 × 2 × 8 = 1540 bytes.
void CharacterSetControls::showBytes(const ConversionJob& job) {
    if (!job.started()) {
        clearBytes();
        return;
    }
    const InkGrid& overlay = job.overlay();
    shown_ = Shown{job.settings().to, BandCount(overlay.height()), overlay.width()};
    bytes_->setText(QStringLiteral("Bytes: %1")
                        .arg(FlashBytes(shown_->lastCode, shown_->bands, shown_->width)));
    markBytes();
}

// shown_ has to be emptied before markBytes() runs, which then finds nothing to compare and
// restores the plain colour and tooltip.
void CharacterSetControls::clearBytes() {
    shown_.reset();
    bytes_->clear();
    markBytes();
}

void CharacterSetControls::markBytes() {
    std::optional<std::string> problem;
    if (shown_) {
        const WholeNumber limit =
            ReadWholeNumber(maxBytes_->text().trimmed().toStdString(), kMaxFlashBytes);
        // A text that is no number in range counts as no limit here and is not reported, since
        // this runs while the user is still typing; maxBytes() is what reports it.
        if (limit.problem.empty()) {
            problem =
                FlashBytesProblem(limit.value, shown_->lastCode, shown_->bands, shown_->width);
        }
    }
    // Starts from a fresh palette each time, so a red set earlier disappears once the count fits.
    QPalette palette;
    if (problem) {
        palette.setColor(QPalette::WindowText, QColor(176, 0, 0));
    }
    bytes_->setPalette(palette);
    bytes_->setToolTip(problem ? QString::fromStdString(*problem) : bytesTip_);
}

QString CharacterSetControls::bytesText() const {
    return bytes_->text();
}

} // namespace zw
