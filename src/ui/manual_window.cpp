/*
 * Shows the manual's HTML in a text browser inside a non-modal dialog, filled once by the
 * constructor and brought to the front by present().
 */
#include "ui/manual_window.h"

#include "ui/manual_text.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zw {

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent), text_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("Betriebsanleitung"));
    setWindowTitle(QStringLiteral("Zeichenwerk – Betriebsanleitung"));
    setModal(false);
    text_->setObjectName(QStringLiteral("ManualText"));
    text_->setAccessibleName(QStringLiteral("Betriebsanleitung"));
    // Links lead nowhere outside the program.
    text_->setOpenLinks(false);
    text_->setHtml(QString::fromUtf8(ManualHtml()));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    // Close has the reject role, so its click arrives as rejected(); reject() only hides the
    // dialog, and present() can show it again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(640, 560);
}

void ManualWindow::present() {
    // show() changes nothing for a window already open behind another; the next two calls bring
    // that one forward.
    show();
    raise();
    activateWindow();
    text_->setFocus();
}

} // namespace zw
