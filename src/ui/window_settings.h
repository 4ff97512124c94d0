#pragma once
// The texts that name the program and its maker: the window's title and the two
// notices of the menu "Hilfe". A distributor changes them here and nowhere else.

#include <QCoreApplication>
#include <QString>

namespace zw {

QString WindowTitle();
// Loads Qt's own German texts (the colour and file choosers, standard buttons) into the
// application; false when they are not installed, and Qt's dialogs then stay English.
bool InstallQtGerman(QCoreApplication& app);
QString OperatingManualNotice();
QString ContactNotice();

} // namespace zw
