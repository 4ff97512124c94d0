#include "ui/control_states.h"

namespace zw {

void ApplyStateRow(const QList<QWidget*>& controls, bool enabled) {
    for (QWidget* control : controls) {
        control->setEnabled(enabled);
    }
}

// A child of a disabled group box reports isEnabled() false although nobody
// switched it off; only the control's own switch is saved.
EnabledStateGuard::EnabledStateGuard(const QList<QWidget*>& controls) {
    saved_.reserve(static_cast<std::size_t>(controls.size()));
    for (QWidget* control : controls) {
        saved_.push_back({control, !control->testAttribute(Qt::WA_ForceDisabled)});
    }
}

EnabledStateGuard::~EnabledStateGuard() {
    if (kept_) {
        return;
    }
    for (const Saved& s : saved_) {
        s.control->setEnabled(s.enabled);
    }
}

} // namespace zw
