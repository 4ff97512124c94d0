#include "ui/range_spin_box.h"

#include <algorithm>

namespace zw {

namespace {

// The integer of a text, set back to the nearer limit; the lower limit when the text
// holds no integer.
int ValueOf(const QString& text, int minimum, int maximum) {
    bool ok = false;
    const int typed = text.trimmed().toInt(&ok);
    return ok ? std::clamp(typed, minimum, maximum) : minimum;
}

} // namespace

RangeSpinBox::RangeSpinBox(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int RangeSpinBox::textValue() const {
    return ValueOf(cleanText(), minimum(), maximum());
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
    input = QString::number(ValueOf(input, minimum(), maximum()));
}

} // namespace zw
