#include "model/windows_reason.h"

#include <windows.h>

namespace zw {

namespace {

// Newer than mingw-w64's headers.
constexpr DWORD kDiskQuotaExceeded = 1295;
constexpr DWORD kVirusInfected = 225;
constexpr DWORD kVirusDeleted = 226;

} // namespace

std::string WindowsReason(unsigned long error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return "keine Berechtigung";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "Ordner oder Datei nicht vorhanden";
    case ERROR_INVALID_DRIVE:
        return "das Laufwerk gibt es nicht";
    case ERROR_DIRECTORY:
        return "ein Teil des Pfades ist kein Ordner";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return "der Dateiname ist unter Windows nicht erlaubt";
    case ERROR_FILENAME_EXCED_RANGE:
        return "Dateiname zu lang";
    case ERROR_NO_UNICODE_TRANSLATION:
        return "ungültige Zeichenfolge im Dateinamen";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "kein Platz mehr auf dem Datenträger";
    case kDiskQuotaExceeded:
        return "Speicherkontingent erschöpft";
    case ERROR_FILE_TOO_LARGE:
        return "die Datei überschreitet die erlaubte Größe";
    case ERROR_WRITE_PROTECT:
        return "der Datenträger ist schreibgeschützt";
    case ERROR_NOT_READY:
        return "das Laufwerk ist nicht bereit (kein Datenträger eingelegt?)";
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return "Ein-/Ausgabefehler";
    case ERROR_SHARING_VIOLATION:
        return "die Datei ist von einem anderen Programm geöffnet";
    case ERROR_LOCK_VIOLATION:
        return "ein anderes Programm hat die Datei gesperrt";
    case ERROR_USER_MAPPED_FILE:
        return "ein anderes Programm hält die Datei im Speicher";
    case ERROR_BUSY:
    case ERROR_DELETE_PENDING:
        return "die Datei ist in Benutzung";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return "die Datei existiert bereits";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "zu viele offene Dateien";
    case ERROR_INVALID_HANDLE:
        return "das Dateihandle ist nicht geöffnet";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_COMMITMENT_LIMIT:
        return "nicht genug Arbeitsspeicher";
    case ERROR_NOT_SAME_DEVICE:
        return "über die Grenze eines Laufwerks hinweg nicht möglich";
    case ERROR_DIR_NOT_EMPTY:
        return "der Ordner ist nicht leer";
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_FUNCTION:
        return "der Vorgang ist für diese Datei nicht möglich";
    case ERROR_NOT_SUPPORTED:
    case ERROR_CALL_NOT_IMPLEMENTED:
        return "das Dateisystem unterstützt diesen Vorgang nicht";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return "die Gegenseite der Pipe ist geschlossen";
    case ERROR_PIPE_BUSY:
        return "die Pipe ist belegt";
    case ERROR_DEV_NOT_EXIST:
        return "das Gerät ist nicht vorhanden";
    case ERROR_SEM_TIMEOUT:
        return "Zeitüberschreitung";
    case ERROR_OPERATION_ABORTED:
        return "der Vorgang wurde abgebrochen";
    case ERROR_CANT_RESOLVE_FILENAME:
        return "zu viele symbolische Verknüpfungen";
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_CONNECTION_ABORTED:
        return "die Verbindung zum Netzlaufwerk ist unterbrochen";
    case kVirusInfected:
    case kVirusDeleted:
        return "die Virenprüfung hat die Datei gesperrt";
    default:
        return "Windows-Fehler " + std::to_string(error);
    }
}

} // namespace zw
