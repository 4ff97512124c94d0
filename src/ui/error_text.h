#pragma once
// How the window words an error that reached it: a user's error (a font that cannot be
// loaded, a file that cannot be written) as the engine says it; anything else as a
// fault of the program, which the user is asked to report.

#include "model/user_error.h"

#include <QString>

#include <exception>

namespace zw {

inline QString ErrorText(const std::exception& error) {
    if (dynamic_cast<const UserError*>(&error) != nullptr) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("Interner Fehler des Programms (bitte mit den Schritten davor an "
                          "den Kontakt melden): %1")
        .arg(QString::fromUtf8(error.what()));
}

} // namespace zw
