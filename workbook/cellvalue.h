#pragma once

#include <string>
#include <string_view>

#include "workbook/cellstyles.h"

namespace staffmerge {

// Which day a date serial counts from.
enum class DateSystem : uint8_t {
    k1900,  // serial 1 is 1900-01-01, and 60 the 1900-02-29 Excel keeps from Lotus 1-2-3
    k1904,  // serial 0 is 1904-01-01
};

// `number` as Excel's General format shows it in a wide column: at most 15 significant digits,
// the shortest form that reads back as the same number, no exponent below 1e15 ("4930123456",
// "0.1"), one only for very large or very small numbers ("1.5E+20", "1E-10").
void AppendGeneralNumber(double number, std::string& out);

// The text a number cell (<v>`value`</v>) shows under a format of `kind`: the general form, or
// the ISO date ("2026-11-30"), date and time ("2026-11-30 08:15:00") or time ("08:15:00") of
// the serial. Text that is no number, and a serial no calendar shows, stays as it is.
void AppendNumberCell(std::string_view value, NumberKind kind, DateSystem system, std::string& out);

// The text of a date cell (t="d", "2026-11-30T08:15:00Z"): its date, and its time when it has
// one past midnight, as AppendNumberCell shows a serial's.
void AppendIsoDateCell(std::string_view value, std::string& out);

}  // namespace staffmerge
