#pragma once

#include <filesystem>
#include <string>

#include "errors/error.h"

namespace staffmerge {

// Windows-style codes that pick the message of a failed file operation.
namespace iocode {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kWriteFault = 29;
inline constexpr int kReadFault = 30;
inline constexpr int kSharingViolation = 32;
inline constexpr int kDiskFull = 112;
}  // namespace iocode

// The code of a failed file operation. A code the system gave that no Windows-style code stands
// for is shown by its own number, and must never pick the message of a row that happens to share
// that number: errno 3 is no missing path.
struct IoCode {
    int number;
    // False for the system's own number: its message is always the generic one.
    bool windowsStyle;

    bool operator==(const IoCode&) const = default;
};

[[nodiscard]] constexpr IoCode WindowsCode(int code) {
    return {code, true};
}
[[nodiscard]] constexpr IoCode SystemCode(int error) {
    return {error, false};
}

// The message for an I/O error code, without the closing full stop the display adds.
[[nodiscard]] std::string IoErrorMessage(IoCode code);

class IoError : public Error {
public:
    IoError(IoCode code, const std::filesystem::path& file);

    [[nodiscard]] int Code() const noexcept { return code_.number; }
    [[nodiscard]] IoCode FullCode() const noexcept { return code_; }

private:
    IoCode code_;
};

}  // namespace staffmerge
