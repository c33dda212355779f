#include "errors/ioerror.h"

#include "texts/translated.h"

namespace staffmerge {

std::string IoErrorMessage(IoCode code) {
    if (code.windowsNumbering) {
        switch (code.number) {
            case iocode::kFileNotFound:
                return Translated("Errors", "Datei nicht gefunden");
            case iocode::kPathNotFound:
                return Translated("Errors", "Ungültiger Dateiname");
            case iocode::kTooManyOpenFiles:
                return Translated("Errors", "Zu viele geöffnete Dateien");
            case iocode::kAccessDenied:
                return Translated("Errors", "Dateizugriff verweigert");
            default:
                break;
        }
    }
    return WithArguments(Translated("Errors", "E/A-Fehler %1"), {std::to_string(code.number)});
}

IoError::IoError(IoCode code, const std::filesystem::path& file)
    : Error(file, IoErrorMessage(code)), code_(code) {}

}  // namespace staffmerge
