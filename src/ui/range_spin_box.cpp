#include "ui/range_spin_box.h"

#include <algorithm>

namespace zw {

RangeSpinBox::RangeSpinBox(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int RangeSpinBox::textValue() const {
    bool ok = false;
    const int typed = cleanText().trimmed().toInt(&ok);
    return ok ? std::clamp(typed, minimum(), maximum()) : minimum();
}

// QSpinBox refuses the key that would leave its limits, so "300" could never be
// typed; here every integer is allowed while typing and corrected afterwards.
QValidator::State RangeSpinBox::validate(QString& input, int& /*pos*/) const {
    const QString text = input.trimmed();
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+")) {
        return QValidator::Intermediate;
    }
    bool ok = false;
    const int typed = text.toInt(&ok);
    if (!ok) {
        return QValidator::Invalid;
    }
    return typed >= minimum() && typed <= maximum() ? QValidator::Acceptable
                                                    : QValidator::Intermediate;
}

void RangeSpinBox::fixup(QString& input) const {
    bool ok = false;
    const int typed = input.trimmed().toInt(&ok);
    input = QString::number(ok ? std::clamp(typed, minimum(), maximum()) : minimum());
}

} // namespace zw
