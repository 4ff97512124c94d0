#pragma once
// Hilfe › "Betriebsanleitung" (F1): the manual in a window of its own beside the main
// window, not modal, so that the user can read and work at once. Escape or "Schließen"
// closes it; the arrow and page keys scroll it.

#include <QDialog>

class QTextBrowser;

namespace zw {

class ManualWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ManualWindow(QWidget* parent = nullptr);

    // Shown, in front, with the keyboard on the text.
    void present();
    QTextBrowser* text() const { return text_; }

  private:
    QTextBrowser* text_;
};

} // namespace zw
