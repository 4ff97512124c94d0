#include "ui/manual_window.h"

#include "ui/manual_text.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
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
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Schließen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    // Never higher or wider than the screen leaves beside a title bar and a frame, so
    // that "Schließen" is in sight on a small screen.
    QSize size(640, 560);
    if (const QScreen* shown = screen()) {
        size = size.boundedTo(shown->availableGeometry().size() - QSize(16, 48));
    }
    resize(size);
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
