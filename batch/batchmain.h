#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "fileio/systemcalls.h"

namespace staffmerge {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The batch command: `staffmerge-batch [OPTION]... MASTER AD ZIEL` reads both files into fresh
// tables, as the window has them at start, writes the merged file and then the reports the
// options ask for. Returns the exit status.
[[nodiscard]] int BatchMain(std::span<const std::string_view> arguments, std::ostream& out,
                            std::ostream& err, SystemCalls& calls = RealSystemCalls());

}  // namespace staffmerge
