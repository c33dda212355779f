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
    bool picksMessage;

    bool operator==(const IoCode&) const = default;
};

// One of the Windows-style codes above, on every system: it picks its message from the table.
[[nodiscard]] constexpr IoCode MessageCode(int code) {
    return {code, true};
}
// A number the system gave that has no Windows-style code: shown as it is, in the generic message.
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
