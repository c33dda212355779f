#pragma once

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

// The message for an I/O error code, without the closing full stop the display adds.
[[nodiscard]] std::string IoErrorMessage(int code);

class IoError : public Error {
public:
    IoError(int code, std::string fileName);

    [[nodiscard]] int Code() const noexcept { return code_; }

private:
    int code_;
};

}  // namespace staffmerge
