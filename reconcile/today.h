#pragma once

#include <string>

namespace staffmerge {

// Today's date where the user is, as an ISO date: an exit date before it has passed.
[[nodiscard]] std::string TodayIsoDate();

}  // namespace staffmerge
