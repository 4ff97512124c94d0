// The real dialogs where the window adds to Qt's own: the opening dialog's "Codepage:".

#include "ui/qt_dialogs.h"

#include "window_test.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace zw {
namespace {

// Drives a real file dialog from inside its own event loop, since the call that opens it returns
// only once it is closed. A zero-delay timer is queued first; when it fires, its lambda finds the
// visible QFileDialog among the top-level widgets, records the code page and label on offer,
// selects another code page and accepts. The results come back two ways, through the captured
// locals and through the returned choice.
QFileDialog* OpenFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

TEST(QtDialogsTest, TheOpeningDialogOffersAndReturnsTheCodePage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("dos.font"));
    WriteAll(path, QByteArray("x"));

    QtDialogs dialogs;
    QString label;
    int offered = -1;
    // Must be queued before chooseOpenFile(), whose event loop runs it. The captured locals
    // outlive that call, so the references stay valid.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = OpenFileDialog();
        if (dialog == nullptr) {
            ADD_FAILURE() << "no file dialog shown";
            // Closes whatever else is modal, so that chooseOpenFile() returns and the test fails
            // instead of hanging.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            return;
        }
        auto* codePages = dialog->findChild<QComboBox*>(QStringLiteral("ComboCodepage"));
        if (codePages != nullptr) {
            offered = codePages->currentData().toInt();
            for (const QLabel* candidate : dialog->findChildren<QLabel*>()) {
                if (candidate->buddy() == codePages) {
                    label = candidate->text();
                }
            }
            // Differs from the Windows1250 passed in, so the Dos437 checked at the end can only
            // come from this selection.
            codePages->setCurrentIndex(codePages->findData(static_cast<int>(CodePageId::Dos437)));
        }
        dialog->selectFile(path);
        // As "Öffnen" does: the dialog's own accept(), which checks the file.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    const std::optional<OpenFileChoice> choice = dialogs.chooseOpenFile(
        {QStringLiteral("BASCOM Fontdateien (*.font)"), folder.path(), CodePageId::Windows1250});
    EXPECT_EQ(offered, static_cast<int>(CodePageId::Windows1250));
    EXPECT_EQ(label, QStringLiteral("&Codepage:"));
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, path);
    EXPECT_EQ(choice->codePage, CodePageId::Dos437);
}

} // namespace
} // namespace zw
