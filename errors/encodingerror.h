#pragma once

#include <filesystem>
#include <string>

#include "errors/error.h"

namespace staffmerge {

// Encodings an input can be in that are no 8-bit text, known by the byte-order mark they start
// with. Loaded as they are, every other byte of such a file lands in the cells and no logon name
// matches: the merge would report success for a run that merged nobody.
enum class ForeignEncoding {
    kUtf16LittleEndian,  // FF FE, as PowerShell's Out-File writes by default
    kUtf16BigEndian,     // FE FF
};

// The message for an input in a foreign encoding, without the closing full stop the display adds.
[[nodiscard]] std::string EncodingErrorMessage(ForeignEncoding encoding);

// An input refused for its encoding before anything of it is loaded.
class EncodingError : public Error {
public:
    EncodingError(ForeignEncoding encoding, const std::filesystem::path& file);

    [[nodiscard]] ForeignEncoding Encoding() const noexcept { return encoding_; }

private:
    ForeignEncoding encoding_;
};

}  // namespace staffmerge
