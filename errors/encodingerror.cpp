#include "errors/encodingerror.h"

#include "texts/translated.h"

namespace staffmerge {

std::string EncodingErrorMessage(ForeignEncoding) {
    // Either byte order asks the same of the user.
    return Translated("Errors",
                      "Datei ist UTF-16-kodiert: bitte als ANSI- oder UTF-8-Text speichern");
}

EncodingError::EncodingError(ForeignEncoding encoding, const std::filesystem::path& file)
    : Error(file, EncodingErrorMessage(encoding)), encoding_(encoding) {}

}  // namespace staffmerge
