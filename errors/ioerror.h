#pragma once

#include <filesystem>
#include <string>

#include "errors/error.h"

namespace staffmerge {

// The Windows error codes that failed file operations are reported with, on every system.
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

// The code of a failed file operation. A code the system gave that no Windows error code stands
// for is shown by its own number, and must never pick the message of a row that happens to share
// that number: errno 3 is no missing path.
struct IoCode {
    int number;
    // True when `number` is a Windows error code, on every system: a few of those have a message
    // of their own, the others (29, 30, 32, 112, ...) the generic one. False for a number of the
    // system's own that no Windows code stands for: always the generic message.
    bool windowsNumbering;

    bool operator==(const IoCode&) const = default;
};

// A Windows error code, such as those above: what Windows itself reports, and what a Linux errno
// that has a Windows counterpart is turned into.
[[nodiscard]] constexpr IoCode WindowsErrorCode(int code) {
    return {code, true};
}
// A number the system gave that has no Windows error code: shown as it is, in the generic message.
[[nodiscard]] constexpr IoCode SystemCode(int error) {
    return {error, false};
}

// The message for an I/O error code, without the closing full stop the display adds.
[[nodiscard]] std::string IoErrorMessage(IoCode code);

class IoError : public Error {
public:
    IoError(IoCode code, const std::filesystem::path& file);

    [[nodiscard]] int Code() const noexcept { return code_.number; }

private:
    IoCode code_;
};

}  // namespace staffmerge
