/*
 * Checks the two readings that decide whether someone has left: status words and the forms of a
 * date. Both tests walk a table of cells and call the functions directly, with no list loaded, and
 * print the cell when one fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "reconcile/calendardate.h"
#include "reconcile/employmentstatus.h"

namespace staffmerge {
namespace {

TEST(EmploymentStatus, WordsThatSaySomeoneHasLeftInAnyCaseAndEncoding) {
    const struct {
        std::string cell;
        bool left;
    } cases[] = {
        {"ausgetreten", true},
        {"Inaktiv", true},
        {"gek\xc3\xbc"
         "ndigt",
         true},  // UTF-8
        {"GEK\xc3\x9c"
         "NDIGT",
         true},
        {"Gek\xdc"
         "ndigt",
         true},  // Windows-1252
        {"Ehemalig", true},
        {"Terminated", true},
        {"INACTIVE", true},
        {"left", true},
        {"Separated", true},
        {"former", true},
        {"Resigned", true},
        {"retired", true},
        // Active, or a word that says nothing sure.
        {"aktiv", false},
        {"Active", false},
        {"On Leave", false},
        {"Elternzeit", false},
        {"leaving", false},
        {"", false},
    };
    // The capital Ü has to fold within its own encoding, \xc3\x9c to \xc3\xbc and \xdc to \xfc, to
    // meet one of the listed words. "leaving" shows that the whole word is compared, not its
    // beginning.
    for (const auto& c : cases) {
        EXPECT_EQ(StatusSaysLeft(c.cell), c.left) << c.cell;
    }
}

TEST(CalendarDate, TheFormsOfADayAsAnIsoDate) {
    // Only slashes depend on the order: "05/01/2024" gives two different days, while "1.5.2024"
    // stays the first of May even under kMonthFirst.
    const struct {
        std::string cell;
        SlashOrder order;
        std::string date;
    } cases[] = {
        {"2026-11-30", SlashOrder::kDayFirst, "2026-11-30"},
        {"2026-11-30T00:00:00Z", SlashOrder::kDayFirst, "2026-11-30"},
        {"30.11.2026", SlashOrder::kDayFirst, "2026-11-30"},
        {"1.5.2024 08:12:33", SlashOrder::kMonthFirst, "2024-05-01"},
        {"05/01/2024", SlashOrder::kDayFirst, "2024-01-05"},
        {"05/01/2024", SlashOrder::kMonthFirst, "2024-05-01"},
        {"3/15/2024 8:12:33 AM", SlashOrder::kMonthFirst, "2024-03-15"},
        {"3/15/2024", SlashOrder::kDayFirst, ""},  // no 15th month
        {"29.02.2024", SlashOrder::kDayFirst, "2024-02-29"},
        {"29.02.2025", SlashOrder::kDayFirst, ""},
        {"31.04.2025", SlashOrder::kDayFirst, ""},
        {"Ende März", SlashOrder::kDayFirst, ""},
        {"", SlashOrder::kDayFirst, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsoDateOf(c.cell, c.order), c.date) << c.cell;
    }
    EXPECT_TRUE(IsIsoDate("2027-01-03"));
    // Stricter than IsoDateOf: a time after the day or a missing leading zero is refused.
    for (const char* notIso : {"2027-02-29", "2027-1-3", "03.01.2027", "2027-01-03T00", ""}) {
        EXPECT_FALSE(IsIsoDate(notIso)) << notIso;
    }
}

}  // namespace
}  // namespace staffmerge
