#pragma once
// Every character of a font at a glance: each code's glyph with its number, the
// chosen one framed and the ones edited by hand marked. The arrow keys move the chosen
// one, which is then filled and framed for the keyboard and kept in view.

#include "font/bascom_font.h"
#include "ui/display_view.h"

#include <QSet>
#include <QWidget>

namespace zw {

class FontTableView : public QWidget {
    Q_OBJECT
  public:
    // Sixteen codes a row where there is room, fewer where there is not.
    static constexpr int kColumns = 16;

    explicit FontTableView(QWidget* parent = nullptr);

    // The font is the page's, read from the memo, and must outlive the view's use of it;
    // none shows no characters.
    void setFont(const BascomFont* font);
    // As many columns as `width` pixels hold, at most kColumns: the table grows down,
    // never sideways out of its room.
    void fitWidth(int width);
    int columns() const { return columns_; }
    void setLook(const DisplayLook& look);
    void setEditedCodes(const QSet<int>& codes);
    const QSet<int>& editedCodes() const { return edited_; }
    // Scrolls the code's cell into view where the view lies in a scroll area.
    void setCurrentCode(int code);
    int currentCode() const { return current_; }
    // The code whose cell holds `point`, or -1.
    int codeAt(QPoint point) const;
    // Where a code's cell lies; empty for a code the font does not hold.
    QRect cellRect(int code) const;

    QSize sizeHint() const override;

  signals:
    void codeClicked(int code);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int zoom() const;
    QSize cellSize() const;
    void showCurrentCell();

    const BascomFont* font_ = nullptr;
    DisplayLook look_{Qt::black, Qt::white};
    QSet<int> edited_;
    int current_ = 32;
    int columns_ = kColumns;
    int room_ = 0; // the width fitWidth() was given last; 0: none
};

} // namespace zw
