#pragma once
// The texts that name the program and its maker: the window's title and the contact
// notice of the menu "Hilfe". A distributor changes them here and nowhere else. The
// manual of "Hilfe" is the manual page's (ManualWindow).

#include <QCoreApplication>
#include <QString>

namespace zw {

QString WindowTitle();
// Loads Qt's own German texts (the colour and file choosers, standard buttons) into the
// application; false when they are not installed, and Qt's dialogs then stay English.
bool InstallQtGerman(QCoreApplication& app);
// Where the project lives: it has no address of its own, so the notice says so and
// names what the user does have.
QString ContactNotice();

} // namespace zw
