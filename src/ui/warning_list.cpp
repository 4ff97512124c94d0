#include "ui/warning_list.h"

#include "model/char_tables.h"
#include "model/code_page.h"
#include "ui/qt_code_page.h"

#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <vector>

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

// Measures each entry once for each width the list lays it out at. The list asks for an
// entry's size whenever it lays out its entries and again for each entry it paints, and
// a warning's sentence is laid out line by line each time: a fifth of what "Start" cost
// the window. A size depends only on what goes into an Entry.
class MeasuredOnceDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void forget() { sizes_.clear(); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const Entry wanted{item.text,
                           item.rect.isValid() ? item.rect.width() : -1,
                           item.font,
                           item.features,
                           item.decorationPosition,
                           item.decorationSize,
                           item.icon.isNull(),
                           item.checkState,
                           item.widget != nullptr ? item.widget->style() : nullptr,
                           {}};
        for (const Entry& known : sizes_) {
            if (known.sameAs(wanted)) {
                return known.size;
            }
        }
        Entry& measured = sizes_.emplace_back(wanted);
        measured.size = QStyledItemDelegate::sizeHint(option, index);
        return measured.size;
    }

  private:
    struct Entry {
        QString text;
        int width;
        QFont font;
        QStyleOptionViewItem::ViewItemFeatures features;
        QStyleOptionViewItem::Position decorationPosition;
        QSize decorationSize;
        bool noIcon;
        Qt::CheckState checkState;
        const QStyle* style;
        QSize size;

        bool sameAs(const Entry& other) const {
            return width == other.width && features == other.features &&
                   decorationPosition == other.decorationPosition &&
                   decorationSize == other.decorationSize && noIcon == other.noIcon &&
                   checkState == other.checkState && style == other.style && text == other.text &&
                   font == other.font;
        }
    };
    // The entries of one list at the few widths it is laid out at.
    mutable std::vector<Entry> sizes_;
};

} // namespace

WarningList::WarningList(QWidget* parent)
    : QWidget(parent), label_(new QLabel(QStringLiteral("Hin&weise:"), this)),
      list_(new QListWidget(this)) {
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setAccessibleName(QStringLiteral("Hinweise"));
    list_->setAccessibleDescription(
        QStringLiteral("Warnungen des letzten Laufs; Enter auf einem Zeichen zeigt seine Glyphe."));
    list_->setWordWrap(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    delegate_ = new MeasuredOnceDelegate(list_);
    list_->setItemDelegate(delegate_);
    label_->setBuddy(list_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    layout->addWidget(list_);

    connect(list_, &QListWidget::itemClicked, this, &WarningList::choose);
    connect(list_, &QListWidget::itemActivated, this, &WarningList::choose);
    // Hidden, the list keeps its room: the first warnings of a run then appear without
    // laying out and repainting the column around them (the "Zuordnung:" table above).
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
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
    static_cast<MeasuredOnceDelegate*>(delegate_)->forget();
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
    static_cast<MeasuredOnceDelegate*>(delegate_)->forget();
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
