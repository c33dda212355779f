#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace staffmerge {

// Which part of a date written with slashes ("05/01/2024") is the month: PowerShell's US form
// writes it first, British and many HR systems write the day first.
enum class SlashOrder { kMonthFirst, kDayFirst };

// The day a cell names, as an ISO date ("2024-03-15"): an ISO date or time ("2024-03-15",
// "2024-03-15T08:12:33Z"), the German form ("15.03.2024", "1.5.2024 08:12:33"), or one with
// slashes in `slashOrder`; whatever follows the first blank or "T" is the time of day. Empty for
// none, a form not known or a day no calendar has (2024-02-30).
[[nodiscard]] std::string IsoDateOf(std::string_view cell, SlashOrder slashOrder);

// The first two numbers of a date written with slashes, which alone can tell a column's order:
// a first above 12 is a day, a second above 12 is a day too. Nothing for any other form.
struct SlashDateParts {
    int first = 0;
    int second = 0;
};
[[nodiscard]] std::optional<SlashDateParts> SlashDatePartsOf(std::string_view cell);

// Exactly "YYYY-MM-DD" naming a day of the calendar, as a user types a date.
[[nodiscard]] bool IsIsoDate(std::string_view text);

}  // namespace staffmerge
