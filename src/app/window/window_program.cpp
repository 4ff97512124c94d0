#include "app/window/window_program.h"

#include "ui/window_settings.h"

#include <QApplication>

namespace zw {

WindowProgram::WindowProgram(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Zeichenwerk"));
    InstallQtGerman(app);
    window_ = std::make_unique<Form1>(dialogs_);
    dialogs_.setParentWidget(window_.get());
    window_->show();
}

} // namespace zw
