#include "ui/warning_list.h"

#include "model/char_tables.h"
#include "model/code_page.h"
#include "ui/qt_code_page.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace zw {

namespace {

// The code an entry stands for; none on a sentence that names several.
constexpr int kCodeRole = Qt::UserRole;
// Set on the entries that hold a warning's sentence.
constexpr int kSentenceRole = Qt::UserRole + 1;

// A code's entry: its number and the character the code page puts there, when that is
// one that can be seen.
QString CodeEntry(int code, const CodePage& codePage) {
    const auto byte = static_cast<unsigned char>(code);
    QString text = QStringLiteral("    %1").arg(code);
    if (codePage.isPrintable(byte)) {
        const QString character = FromCodePage(codePage, OneCharText(code));
        if (!character.trimmed().isEmpty()) {
            text += QLatin1Char(' ') + character;
        }
    }
    return text;
}

} // namespace

WarningList::WarningList(QWidget* parent)
    : QWidget(parent), label_(new QLabel(QStringLiteral("&Hinweise:"), this)),
      list_(new QListWidget(this)) {
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setAccessibleName(QStringLiteral("Hinweise"));
    list_->setAccessibleDescription(
        QStringLiteral("Warnungen des letzten Laufs; Enter auf einem Zeichen zeigt seine Glyphe."));
    list_->setWordWrap(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    label_->setBuddy(list_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    layout->addWidget(list_);

    connect(list_, &QListWidget::itemClicked, this, &WarningList::choose);
    connect(list_, &QListWidget::itemActivated, this, &WarningList::choose);
    setVisible(false);
}

bool WarningList::Shown::operator==(const Shown& other) const {
    if (codePage != other.codePage || warnings.size() != other.warnings.size()) {
        return false;
    }
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        const RunWarning& a = warnings[i];
        const RunWarning& b = other.warnings[i];
        if (a.kind != b.kind || a.codes != b.codes || a.text != b.text) {
            return false;
        }
    }
    return true;
}

void WarningList::showWarnings(const std::vector<RunWarning>& warnings, const CodePage& codePage) {
    Shown next{warnings, &codePage};
    if (next == shown_) {
        // A run that warns as the last one did: the entries stay, and with them the
        // list's layout and picture; only what the user chose in them is let go, as a
        // list made anew would.
        list_->setCurrentRow(-1);
        list_->scrollToTop();
        return;
    }
    shown_ = std::move(next);
    list_->clear();
    for (const RunWarning& warning : warnings) {
        auto* sentence = new QListWidgetItem(QString::fromUtf8(warning.text), list_);
        sentence->setData(kSentenceRole, true);
        if (warning.codes.size() == 1) {
            sentence->setData(kCodeRole, warning.codes.front());
        }
        // The code page's gaps all look the same, the font's missing-glyph box: the
        // sentence names them, and entries of their own would show nothing new.
        if (warning.kind == RunWarning::Kind::NoCharacterInCodePage || warning.codes.size() < 2) {
            continue;
        }
        for (const int code : warning.codes) {
            auto* entry = new QListWidgetItem(CodeEntry(code, codePage), list_);
            entry->setData(kCodeRole, code);
            entry->setToolTip(QStringLiteral("Glyphe von Code %1 zeigen").arg(code));
        }
    }
    setVisible(!warnings.empty());
}

void WarningList::clear() {
    shown_ = {};
    list_->clear();
    setVisible(false);
}

QStringList WarningList::sentences() const {
    QStringList texts;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->data(kSentenceRole).toBool()) {
            texts << list_->item(row)->text();
        }
    }
    return texts;
}

void WarningList::choose(const QListWidgetItem* item) {
    if (item == nullptr) {
        return;
    }
    const QVariant code = item->data(kCodeRole);
    if (code.isValid()) {
        emit codeChosen(code.toInt());
    }
}

} // namespace zw
