#pragma once
// Switching controls on and off as rows of the window's state table, and putting
// their states back when a handler stops early.

#include <QList>
#include <QWidget>

#include <vector>

namespace zw {

// One row of the state table: each control switched, in the order given.
void ApplyStateRow(const QList<QWidget*>& controls, bool enabled);

// Remembers which controls were switched off and puts every one back as it was when
// the guard goes out of scope, unless the handler got through and called keep().
class EnabledStateGuard {
  public:
    explicit EnabledStateGuard(const QList<QWidget*>& controls);
    ~EnabledStateGuard();
    EnabledStateGuard(const EnabledStateGuard&) = delete;
    EnabledStateGuard& operator=(const EnabledStateGuard&) = delete;

    void keep() { kept_ = true; }

  private:
    struct Saved {
        QWidget* control;
        bool enabled;
    };
    std::vector<Saved> saved_;
    bool kept_ = false;
};

} // namespace zw
