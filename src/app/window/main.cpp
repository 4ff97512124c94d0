// The window program: one Form1 with the Qt dialogs, until the window is closed. A font
// text named on the command line (as Windows' "Öffnen mit" and a file manager name the
// file) is opened as "Datei › Font öffnen…" opens a chosen one.

#include "ui/form1.h"
#include "ui/qt_dialogs.h"
#include "ui/window_settings.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

// Qt's dialogs, but the first open chooser answers with the file named on the command
// line, in the code page the chooser would have offered first.
class StartFileDialogs : public zw::QtDialogs {
  public:
    explicit StartFileDialogs(QString startFile) : startFile_(std::move(startFile)) {}

    bool hasStartFile() const { return !startFile_.isEmpty(); }

    std::optional<zw::OpenFileChoice> chooseOpenFile(const zw::OpenFileRequest& request) override {
        if (!hasStartFile()) {
            return QtDialogs::chooseOpenFile(request);
        }
        return zw::OpenFileChoice{std::exchange(startFile_, QString()), request.codePage};
    }

  private:
    QString startFile_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zeichenwerk"));
    zw::InstallQtGerman(app);
    // Qt has taken its own options out of the arguments by now.
    const QStringList arguments = QCoreApplication::arguments();
    StartFileDialogs dialogs(arguments.size() > 1 ? arguments.at(1) : QString());
    zw::Form1 window(dialogs);
    dialogs.setParentWidget(&window);
    window.show();
    if (dialogs.hasStartFile()) {
        // Once the window is up, so that a message about the file has it as its parent.
        QTimer::singleShot(0, &window, [&window] { window.FontOeffnen1Click(); });
    }
    return QApplication::exec();
}
