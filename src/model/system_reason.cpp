#include "model/system_reason.h"

#include <cerrno>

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
#ifdef EDQUOT // not among the C library's errors on Windows
    case EDQUOT:
        return "Speicherkontingent erschöpft";
#endif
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
    case EBADF:
        return "der Dateideskriptor ist nicht geöffnet";
    case ENXIO:
        return "das Gerät ist nicht vorhanden, oder die Pipe hat keinen Leser";
    case ENODEV:
        return "kein Gerät, das diesen Zugriff erlaubt";
    case EINVAL:
        return "der Vorgang ist für diese Datei nicht möglich";
    case ESPIPE:
        return "die Datei ist eine Pipe oder ein Socket und hat keine Position";
    case EPIPE:
        return "die Gegenseite der Pipe ist geschlossen";
    case ETIMEDOUT:
        return "Zeitüberschreitung";
    case EAGAIN: // also EWOULDBLOCK
        return "vorübergehend nicht möglich, bitte erneut versuchen";
    case EINTR:
        return "durch ein Signal unterbrochen";
    case EOVERFLOW:
        return "die Datei ist für diesen Zugriff zu groß";
    case ENOMEM:
        return "nicht genug Arbeitsspeicher";
    case EXDEV:
        return "über die Grenze eines Dateisystems hinweg nicht möglich";
    case EMLINK:
        return "zu viele Verknüpfungen";
    case ENOTEMPTY:
        return "der Ordner ist nicht leer";
    case EFAULT:
        return "ungültige Speicheradresse";
#ifdef ESTALE // not among the C library's errors on Windows
    case ESTALE:
        return "die Datei auf dem Netzlaufwerk ist nicht mehr gültig";
#endif
    case ENOTSUP: // also EOPNOTSUPP
        return "das Dateisystem unterstützt diesen Vorgang nicht";
    case ENOSYS:
        return "das System kennt diesen Vorgang nicht";
    case ENOTTY:
        return "für diese Art von Datei nicht möglich";
    case ENOLCK:
        return "keine Dateisperre mehr verfügbar";
    case ENOTCONN:
    case ECONNRESET:
    case ECONNABORTED:
#ifdef EHOSTDOWN
    case EHOSTDOWN:
#endif
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
        return "die Verbindung zum Netzlaufwerk ist unterbrochen";
    case ENOBUFS:
        return "kein Pufferspeicher mehr verfügbar";
    case EILSEQ:
        return "ungültige Zeichenfolge im Dateinamen";
    case ECANCELED:
        return "der Vorgang wurde abgebrochen";
#ifdef ENOMEDIUM // not among the C library's errors on Windows
    case ENOMEDIUM:
        return "kein Datenträger eingelegt";
#endif
#ifdef EREMOTEIO // not among the C library's errors on Windows
    case EREMOTEIO:
        return "Ein-/Ausgabefehler auf dem entfernten Gerät";
#endif
    default:
        return "Systemfehler " + std::to_string(error);
    }
}

} // namespace zw
