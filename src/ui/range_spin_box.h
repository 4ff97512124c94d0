#pragma once
// A spin field that lets any whole number be typed: a value outside its limits goes
// back to the nearer limit when the field loses the focus, and a text that is no
// number at all reads as the lower limit.

#include <QSpinBox>

namespace zw {

class RangeSpinBox : public QSpinBox {
    Q_OBJECT
  public:
    explicit RangeSpinBox(QWidget* parent = nullptr);

    // What the text stands for now, also while it is being typed and not yet corrected.
    int textValue() const;

  protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

} // namespace zw
