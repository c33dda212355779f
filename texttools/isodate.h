#pragma once

#include <cstdint>
#include <string>

namespace staffmerge {

// "2026-11-30": the date that lies `days` days after 1970-01-01 (before it when negative), in the
// proleptic Gregorian calendar, as a sign-in time in a directory's export and a date serial in a
// workbook are counted.
[[nodiscard]] std::string IsoDateOfDays(int64_t days);

}  // namespace staffmerge
