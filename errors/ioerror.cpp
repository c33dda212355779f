#include "errors/ioerror.h"

namespace staffmerge {

std::string IoErrorMessage(IoCode code) {
    if (code.windowsNumbering) {
        switch (code.number) {
            case iocode::kFileNotFound:
                return "Datei nicht gefunden";
            case iocode::kPathNotFound:
                return "Ungültiger Dateiname";
            case iocode::kTooManyOpenFiles:
                return "Zu viele geöffnete Dateien";
            case iocode::kAccessDenied:
                return "Dateizugriff verweigert";
            default:
                break;
        }
    }
    return "E/A-Fehler " + std::to_string(code.number);
}

IoError::IoError(IoCode code, const std::filesystem::path& file)
    : Error(file, IoErrorMessage(code)), code_(code) {}

}  // namespace staffmerge
