#include "app/window/window_program.h"

#include "ui/window_settings.h"
#include "ui/window_style.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <utility>

namespace zw {

namespace {

// Qt has taken its own options (-style, -platform, ...) out of the arguments by now.
QString FileNamedAtStart() {
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.size() > 1 ? arguments.at(1) : QString();
}

} // namespace

StartFileDialogs::StartFileDialogs(QString startFile) : startFile_(std::move(startFile)) {}

std::optional<OpenFileChoice> StartFileDialogs::chooseOpenFile(const OpenFileRequest& request) {
    if (!hasStartFile()) {
        return QtDialogs::chooseOpenFile(request);
    }
    return OpenFileChoice{std::exchange(startFile_, QString()), request.codePage};
}

WindowProgram::WindowProgram(QApplication& app) : WindowProgram(app, FileNamedAtStart()) {}

WindowProgram::WindowProgram(QApplication& app, const QString& startFile) : dialogs_(startFile) {
    QApplication::setApplicationName(QStringLiteral("Zeichenwerk"));
    InstallQtGerman(app);
    UseWindowStyle();
    window_ = std::make_unique<Form1>(dialogs_);
    dialogs_.setParentWidget(window_.get());
    window_->show();
    if (dialogs_.hasStartFile()) {
        // Once the window is up, so that a message about the file has it as its parent.
        QTimer::singleShot(0, window_.get(),
                           [window = window_.get()] { window->FontOeffnen1Click(); });
    }
}

} // namespace zw
