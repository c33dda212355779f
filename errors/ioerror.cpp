#include "errors/ioerror.h"

#include <utility>

namespace staffmerge {

std::string IoErrorMessage(IoCode code) {
    if (code.windowsStyle) {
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

IoError::IoError(IoCode code, std::string fileName)
    : Error(std::move(fileName), IoErrorMessage(code)), code_(code) {}

}  // namespace staffmerge
