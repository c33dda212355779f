#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#endif

#include "fileio/systemcalls.h"

// A system error of each kind, as the system's own calls report it, for tests that make a call
// fail on either system and expect the same message.
namespace staffmerge::testsupport::systemerror {

#if defined(_WIN32)
inline constexpr SystemError kReadFault = ERROR_READ_FAULT;
inline constexpr SystemError kWriteFault = ERROR_WRITE_FAULT;
inline constexpr SystemError kDiskFull = ERROR_DISK_FULL;
inline constexpr SystemError kAccessDenied = ERROR_ACCESS_DENIED;
inline constexpr SystemError kSharingViolation = ERROR_SHARING_VIOLATION;
#else
inline constexpr SystemError kReadFault = EIO;
inline constexpr SystemError kWriteFault = EIO;
inline constexpr SystemError kDiskFull = ENOSPC;
inline constexpr SystemError kAccessDenied = EACCES;
inline constexpr SystemError kSharingViolation = EBUSY;
#endif

}  // namespace staffmerge::testsupport::systemerror
