#include "ui/qt_dialogs.h"

#include "capture/installed_fonts.h"
#include "ui/font_chooser_dialog.h"
#include "ui/qt_code_page.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zw {

namespace {

const QString kProgramName = QStringLiteral("Zeichenwerk");

// Every message box of the window: the texts quote file names, font names and file
// contents, and none of it is markup.
class PlainBox : public QMessageBox {
  public:
    PlainBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
             QWidget* parent)
        : QMessageBox(icon, title, text, buttons, parent) {
        setTextFormat(Qt::PlainText);
    }
};

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    PlainBox(icon, kProgramName, text, QMessageBox::Ok, parent).exec();
}

// Qt's own translations are not installed everywhere; the window speaks German. The
// labels of "Suchen in:" and "Dateityp:" have no field of their own to go to, so only
// the file name takes a letter.
void SpeakGerman(QFileDialog& dialog, const QString& title, const QString& lookIn,
                 const QString& accept) {
    dialog.setWindowTitle(title);
    dialog.setLabelText(QFileDialog::LookIn, lookIn);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Abbrechen"));
}

} // namespace

std::optional<FontSpec> QtDialogs::chooseFont(const FontSpec& start) {
    FontChooserDialog dialog(start, InstalledFamilies(), parent_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.chosenFont();
}

std::optional<QString> QtDialogs::chooseSaveFile(const SaveFileRequest& request) {
    QFileDialog dialog(parent_, QString(), request.startFolder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty()) {
        dialog.selectFile(request.proposedName);
    }
    SpeakGerman(dialog, QStringLiteral("Speichern unter"), QStringLiteral("Speichern in:"),
                QStringLiteral("&Speichern"));
    // The window asks about an existing file itself, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<OpenFileChoice> QtDialogs::chooseOpenFile(const OpenFileRequest& request) {
    QFileDialog dialog(parent_, QString(), request.startFolder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog, not the desktop's: only that one takes a control of the window's,
    // the "Codepage:" the file is read in, below "Dateityp:".
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SpeakGerman(dialog, QStringLiteral("Font öffnen"), QStringLiteral("Suchen in:"),
                QStringLiteral("Ö&ffnen"));
    auto* codePages = new QComboBox(&dialog);
    codePages->setObjectName(QStringLiteral("ComboCodepage"));
    AddCodePageChoices(*codePages);
    codePages->setCurrentIndex(codePages->findData(static_cast<int>(request.codePage)));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* label = new QLabel(QStringLiteral("&Codepage:"), &dialog);
        label->setBuddy(codePages);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(codePages, row, 1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return OpenFileChoice{dialog.selectedFiles().constFirst(),
                          static_cast<CodePageId>(codePages->currentData().toInt())};
}

void QtDialogs::showMessage(const QString& text) {
    ShowBox(parent_, QMessageBox::NoIcon, text);
}

bool QtDialogs::askYesNo(const QString& title, const QString& question) {
    PlainBox box(QMessageBox::Information, title, question, QMessageBox::Yes | QMessageBox::No,
                 parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::askConfirm(const QString& question, const QString& confirm) {
    PlainBox box(QMessageBox::Warning, kProgramName, question, QMessageBox::NoButton, parent_);
    // The caller's word with its first letter as the mnemonic, unless it names one.
    QPushButton* yes =
        box.addButton(confirm.contains(QLatin1Char('&')) ? confirm : QLatin1Char('&') + confirm,
                      QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yes;
}

KeepChangeAnswer QtDialogs::askKeepChange(const QString& question) {
    PlainBox box(QMessageBox::Question, kProgramName, question, QMessageBox::NoButton, parent_);
    QPushButton* keep = box.addButton(QStringLiteral("&Übernehmen"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == keep) {
        return KeepChangeAnswer::Keep;
    }
    return box.clickedButton() == discard ? KeepChangeAnswer::Discard : KeepChangeAnswer::Cancel;
}

SaveChangesAnswer QtDialogs::askSaveChanges(const QString& reason) {
    PlainBox box(QMessageBox::Question, kProgramName, QStringLiteral("Änderungen speichern?"),
                 QMessageBox::NoButton, parent_);
    box.setInformativeText(reason);
    QPushButton* save = box.addButton(QStringLiteral("&Speichern"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) {
        return SaveChangesAnswer::Save;
    }
    return box.clickedButton() == discard ? SaveChangesAnswer::Discard : SaveChangesAnswer::Cancel;
}

void QtDialogs::showInformation(const QString& text) {
    ShowBox(parent_, QMessageBox::Information, text);
}

void QtDialogs::showCommand(const QString& text, const QString& command) {
    // A message box wraps its text wherever the line-breaking rules allow, also after
    // the dashes of "--top"; a one-line field shows the command as it is copied.
    QDialog dialog(parent_);
    dialog.setWindowTitle(kProgramName);
    auto* label = new QLabel(text, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* field = new QLineEdit(command, &dialog);
    field->setObjectName(QStringLiteral("BefehlszeileFeld"));
    field->setAccessibleName(QStringLiteral("Befehlszeile"));
    field->setReadOnly(true);
    field->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    field->setCursorPosition(0);
    label->setBuddy(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(buttons);
    // As wide as the command, within the screen; a longer one scrolls in its field.
    const int wanted = field->fontMetrics().horizontalAdvance(command) + 48;
    const int room = dialog.screen()->availableGeometry().width() - 80;
    dialog.resize(std::max(420, std::min(wanted, room)), dialog.sizeHint().height());
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    dialog.exec();
}

void QtDialogs::showError(const QString& text) {
    ShowBox(parent_, QMessageBox::Critical, text);
}

std::optional<QString> QtDialogs::chooseFontFile(const QString& startFolder) {
    QFileDialog dialog(parent_, QString(), startFolder,
                       QStringLiteral("Schriftdateien (*.ttf *.otf *.ttc *.otc *.woff *.woff2 "
                                      "*.pfb *.pfa *.pcf *.pcf.gz *.bdf *.fon *.fnt);;Alle "
                                      "Dateien (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    SpeakGerman(dialog, QStringLiteral("Schrift für die Zuordnung"), QStringLiteral("Suchen in:"),
                QStringLiteral("Öffnen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<ProgramChoice> QtDialogs::chooseProgram(const QString& startFolder) {
    QFileDialog dialog(parent_, QString(), startFolder,
                       QStringLiteral("BASCOM-Programme (*.bas);;Texte (*.txt);;Alle Dateien (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog: only that one takes the packing choice below "Dateityp:".
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SpeakGerman(dialog, QStringLiteral("Zeichen aus Programm"), QStringLiteral("Suchen in:"),
                QStringLiteral("Öffnen"));
    auto* pack =
        new QCheckBox(QStringLiteral("&Hohe Zeichen auf freie Codes bis 127 legen"), &dialog);
    pack->setObjectName(QStringLiteral("CheckPacken"));
    pack->setToolTip(QStringLiteral(
        "Wie zeichenwerk-cli --pack: Zeichen über 127 und solche, die die Codepage nicht hat, "
        "kommen auf die höchsten Codes bis 127, die das Programm nicht braucht; der Font endet "
        "dann spätestens bei 127. Im Programm stehen sie als {ddd}."));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        grid->addWidget(pack, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ProgramChoice{dialog.selectedFiles().constFirst(), pack->isChecked()};
}

} // namespace zw
