#pragma once
// How the window words an error that reached it: a user's error (a font that cannot be
// loaded, a file that cannot be written) as the engine says it; anything else as a
// fault of the program, which the user is asked to report.

#include "model/user_error.h"

#include <QString>

#include <exception>

namespace zw {

// An engine's sentence in the window's quotes: the engine quotes file and font names
// "so", as the command line prints them; the window quotes „so“ everywhere.
inline QString WindowQuotes(const QString& text) {
    QString quoted = text;
    bool opening = true;
    for (QChar& ch : quoted) {
        if (ch == QLatin1Char('"')) {
            ch = opening ? QChar(0x201E) : QChar(0x201C);
            opening = !opening;
        }
    }
    return quoted;
}

inline QString ErrorText(const std::exception& error) {
    if (dynamic_cast<const UserError*>(&error) != nullptr) {
        return WindowQuotes(QString::fromUtf8(error.what()));
    }
    return QStringLiteral("Interner Fehler des Programms (bitte mit den Schritten davor an "
                          "den Kontakt melden): %1")
        .arg(QString::fromUtf8(error.what()));
}

} // namespace zw
