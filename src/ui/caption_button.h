#pragma once
// A push button that is never narrower than its caption with its mnemonic's "&": the
// style's own hint leaves a caption of the window's small font no margin to spare.

#include <QPushButton>

#include <algorithm>

namespace zw {

class CaptionButton : public QPushButton {
  public:
    explicit CaptionButton(const QString& text, QWidget* parent = nullptr)
        : QPushButton(text, parent) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        const QSize hint = QPushButton::sizeHint();
        return {std::max(hint.width(), fontMetrics().horizontalAdvance(text()) + 10),
                hint.height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace zw
