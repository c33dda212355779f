#pragma once

#include <filesystem>
#include <ostream>
#include <span>

#include "fileio/systemcalls.h"

namespace staffmerge {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The batch command: `staffmerge-batch [OPTION]... MASTER AD ZIEL` reads both files into fresh
// tables, as the window has them at start, writes the merged file and then the reports the
// options ask for. Returns the exit status. The arguments are as the system hands them over:
// bytes on Linux, UTF-16 on Windows; what it prints is UTF-8 on Windows.
[[nodiscard]] int BatchMain(std::span<const std::filesystem::path> arguments, std::ostream& out,
                            std::ostream& err, SystemCalls& calls = RealSystemCalls());

}  // namespace staffmerge
