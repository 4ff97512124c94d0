#pragma once
// "Hinweise:", the warnings of the last "Start" or conversion on the page that ran it,
// in place of a box to click away for each. Each warning is one entry, its sentence;
// below it the characters it names, one entry each ("74 J"). Choosing a character's
// entry, by a click or Enter, asks the window to show that character's glyph.

#include "font/conversion_job.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QStyledItemDelegate;

namespace zw {

class CodePage;

class WarningList : public QWidget {
    Q_OBJECT
  public:
    explicit WarningList(QWidget* parent = nullptr);

    // The list shows these, and is hidden while there are none. The same warnings as
    // those shown leave the list as it is.
    void showWarnings(const std::vector<RunWarning>& warnings, const CodePage& codePage);
    void clear();

    QListWidget* list() const { return list_; }
    // The warnings' sentences, as the engine worded them.
    QStringList sentences() const;

  signals:
    // The user chose the entry of a character: show the glyph of this code.
    void codeChosen(int code);

  private:
    void choose(const QListWidgetItem* item);

    QLabel* label_;
    QListWidget* list_;
    // Measures each entry once, as long as the entries stay.
    QStyledItemDelegate* delegate_ = nullptr;
    // What the entries were made from.
    struct Shown {
        std::vector<RunWarning> warnings;
        const CodePage* codePage = nullptr;
        bool operator==(const Shown& other) const;
    };
    Shown shown_;
};

} // namespace zw
