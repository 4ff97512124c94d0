#include "model/system_reason.h"

#include <cerrno>
#include <cstring>

namespace zw {

std::string SystemReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case ENOENT:
        return "Ordner oder Datei nicht vorhanden";
    case ENOTDIR:
        return "ein Teil des Pfades ist kein Ordner";
    case EISDIR:
        return "ist ein Ordner";
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case EFBIG:
        return "die Datei überschreitet die erlaubte Größe";
    case EDQUOT:
        return "Speicherkontingent erschöpft";
    case EROFS:
        return "das Dateisystem ist schreibgeschützt";
    case ENAMETOOLONG:
        return "Dateiname zu lang";
    case ELOOP:
        return "zu viele symbolische Verknüpfungen";
    case EIO:
        return "Ein-/Ausgabefehler";
    case EBUSY:
    case ETXTBSY:
        return "die Datei ist in Benutzung";
    case EEXIST:
        return "die Datei existiert bereits";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    default:
        return std::strerror(error);
    }
}

} // namespace zw
