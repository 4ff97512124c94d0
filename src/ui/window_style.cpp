#include "ui/window_style.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <optional>

namespace zw {

namespace {

// The style's icon, asked of the style the first time it is drawn or measured.
class DeferredStyleIcon : public QIconEngine {
  public:
    DeferredStyleIcon(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(style), which_(which), widget_(const_cast<QWidget*>(widget)) {}

    QIconEngine* clone() const override { return new DeferredStyleIcon(*this); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }

  private:
    const QIcon& icon() {
        if (!icon_) {
            QStyle* style = style_ != nullptr ? style_.data() : QApplication::style();
            icon_ = style->standardIcon(which_, nullptr, widget_);
        }
        return *icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_; // only read: QPointer holds no const widget
    std::optional<QIcon> icon_;
};

class WindowStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton && option == nullptr) {
            return QIcon(new DeferredStyleIcon(baseStyle(), which, widget));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void UseWindowStyle() {
#ifdef Q_OS_WIN
    // The Windows program ships no image plugins, so its start loads none for the icon;
    // its style stays the one Qt chose, unwrapped.
    return;
#endif
    QStyle* chosen = QApplication::style();
    if (chosen == nullptr || dynamic_cast<WindowStyle*>(chosen) != nullptr) {
        return;
    }
    // The same style anew as the proxy's base: the application deletes the one it had.
    if (QStyle* base = QStyleFactory::create(chosen->name())) {
        QApplication::setStyle(new WindowStyle(base));
    }
}

} // namespace zw
