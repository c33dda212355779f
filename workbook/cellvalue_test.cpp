/*
 * Checks the text a cell shows, as AppendNumberCell and AppendIsoDateCell append it. One table
 * covers numbers in the general form, one serials under both date systems, and one cells that
 * already hold an ISO date. AppendGeneralNumber is reached only through AppendNumberCell. Output
 * starts empty in each case, so appending to existing text is not covered.
 */
#include "workbook/cellvalue.h"

#include <gtest/gtest.h>

namespace staffmerge {
namespace {

// The defaults let the table of plain numbers leave out the kind and the date system, which
// matters only to serials shown as dates.
std::string Shown(std::string_view value, NumberKind kind = NumberKind::kNumber,
                  DateSystem system = DateSystem::k1900) {
    std::string out;
    AppendNumberCell(value, kind, system, out);
    return out;
}

// "1001" is copied digit for digit, while "007" and "-0" are no plain integers and lose their
// zeros or sign in the conversion. "12abc" stays whole because the conversion stops before its
// end.
TEST(CellValue, NumbersInTheGeneralForm) {
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {
        {"1001", "1001"},
        {"197.0", "197"},
        {"4930123456", "4930123456"},
        {"0.1", "0.1"},
        {"-2.5", "-2.5"},
        {"007", "7"},
        {"-0", "0"},
        {"1E3", "1000"},
        {"0.30000000000000004", "0.3"},               // the last digits past 15 are noise
        {"3.14159265358979323", "3.14159265358979"},  // 15 significant digits
        {"1234567890.12345678", "1234567890.12346"},
        {"999999999999999", "999999999999999"},
        {"123456789012345678", "1.23456789012346E+17"},
        {"1E+15", "1E+15"},
        {"1.5E+20", "1.5E+20"},
        {"0.000123", "0.000123"},
        {"1E-10", "1E-10"},
        {"-2.5E-12", "-2.5E-12"},
        {"#N/A", "#N/A"},  // not a number: shown as written
        {"12abc", "12abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shown(c.value), c.shown) << c.value;
    }
}

// The fraction is a share of the day: 0.34375 * 86400 is 29700 seconds, or 08:15:00. Rounding to
// whole seconds comes before the split into day and clock, so 46356.999999, less than a tenth of a
// second before midnight, shows the next day. Elapsed time keeps the whole days: 1.5625 * 24 is
// 37.5 hours.
TEST(CellValue, SerialsAsIsoDatesAndTimes) {
    const struct {
        const char* value;
        NumberKind kind;
        DateSystem system;
        const char* shown;
    } cases[] = {
        {"46356", NumberKind::kDate, DateSystem::k1900, "2026-11-30"},
        {"46356.34375", NumberKind::kDate, DateSystem::k1900, "2026-11-30"},
        {"46356.34375", NumberKind::kDateTime, DateSystem::k1900, "2026-11-30 08:15:00"},
        {"46356.999999", NumberKind::kDateTime, DateSystem::k1900, "2026-12-01 00:00:00"},
        {"0.34375", NumberKind::kTime, DateSystem::k1900, "08:15:00"},
        {"46356.34375", NumberKind::kTime, DateSystem::k1900, "08:15:00"},
        {"1.5625", NumberKind::kElapsedTime, DateSystem::k1900, "37:30:00"},
        // Excel's 1900 keeps Lotus 1-2-3's 29 February: serials before it count a day later.
        {"1", NumberKind::kDate, DateSystem::k1900, "1900-01-01"},
        {"59", NumberKind::kDate, DateSystem::k1900, "1900-02-28"},
        {"60", NumberKind::kDate, DateSystem::k1900, "1900-02-29"},
        {"61", NumberKind::kDate, DateSystem::k1900, "1900-03-01"},
        {"0", NumberKind::kDate, DateSystem::k1900, "1900-01-00"},
        {"2958465", NumberKind::kDate, DateSystem::k1900, "9999-12-31"},
        {"44894", NumberKind::kDate, DateSystem::k1904, "2026-11-30"},
        {"0", NumberKind::kDate, DateSystem::k1904, "1904-01-01"},
        {"60", NumberKind::kDate, DateSystem::k1904, "1904-03-01"},
        // No calendar shows these: the number stays.
        {"-1", NumberKind::kDate, DateSystem::k1900, "-1"},
        {"2958466", NumberKind::kDate, DateSystem::k1900, "2958466"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shown(c.value, c.kind, c.system), c.shown) << c.value;
    }
}

// The text is cut by position and not converted: the fraction ".250" and the offset "+01:00" fall
// away without moving the clock, and a time of midnight is left out.
TEST(CellValue, IsoDateCellsKeepTheirDateAndTime) {
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {
        {"2026-11-30", "2026-11-30"},
        {"2026-11-30T00:00:00Z", "2026-11-30"},
        {"2026-11-30T08:15:00", "2026-11-30 08:15:00"},
        {"2026-11-30T08:15:00.250+01:00", "2026-11-30 08:15:00"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendIsoDateCell(c.value, out);
        EXPECT_EQ(out, c.shown) << c.value;
    }
}

}  // namespace
}  // namespace staffmerge
