// The window tests need one QApplication for the whole run, on the offscreen platform
// unless the caller chose another.

#include "ui/window_settings.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest does it at build time) needs no window system.
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // As the window program does, so that Qt's own texts are tested in German.
    zw::InstallQtGerman(app);
    return RUN_ALL_TESTS();
}
