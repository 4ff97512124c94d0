#pragma once
// The texts that name the program and its maker: the window's title and the two
// notices of the menu "Hilfe". A distributor changes them here and nowhere else.

#include <QString>

namespace zw {

QString WindowTitle();
QString OperatingManualNotice();
QString ContactNotice();

} // namespace zw
