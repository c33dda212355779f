/*
 * Checks how number formats are sorted into kinds, with two tables: ids of built-in formats go to
 * BuiltInFormatKind, written format codes to FormatCodeKind, and each result is compared with the
 * kind listed beside it. No styles part is read, so CellStyles and ReadCellStyles are not
 * exercised here.
 */
#include "workbook/cellstyles.h"

#include <gtest/gtest.h>

namespace staffmerge {
namespace {

// Many ids sit on either side of a change of kind, so a bound moved by one fails: 13 is a number
// and 14 a date, 17 a date and 18 a time.
TEST(CellStyles, BuiltInFormats) {
    const struct {
        int id;
        NumberKind kind;
    } cases[] = {
        {0, NumberKind::kNumber},  {1, NumberKind::kNumber},       {13, NumberKind::kNumber},
        {14, NumberKind::kDate},   {17, NumberKind::kDate},        {18, NumberKind::kTime},
        {21, NumberKind::kTime},   {22, NumberKind::kDateTime},    {23, NumberKind::kNumber},
        {27, NumberKind::kDate},   {36, NumberKind::kDate},        {37, NumberKind::kNumber},
        {45, NumberKind::kTime},   {46, NumberKind::kElapsedTime}, {47, NumberKind::kTime},
        {49, NumberKind::kNumber}, {50, NumberKind::kDate},        {58, NumberKind::kDate},
        {59, NumberKind::kNumber},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuiltInFormatKind(c.id), c.kind) << c.id;
    }
}

// An m is a month or a minute by its neighbours: "mmm yy" is a date, "mm:ss" a time. Letters that
// are no date part must not count, such as the d in [Red], in the quoted " days" and after the
// backslash.
TEST(CellStyles, FormatCodesOfTheWorkbooksOwn) {
    const struct {
        const char* code;
        NumberKind kind;
    } cases[] = {
        {"yyyy-mm-dd", NumberKind::kDate},
        {"dd.mm.yyyy", NumberKind::kDate},
        {"m/d/yy", NumberKind::kDate},
        {"mmm yy", NumberKind::kDate},
        {"[$-407]dd/mm/yyyy", NumberKind::kDate},
        {"[Red]dd.mm.yyyy", NumberKind::kDate},
        {"yyyy-mm-dd hh:mm:ss", NumberKind::kDateTime},
        {"dd.mm.yyyy h:mm AM/PM", NumberKind::kDateTime},
        {"h:mm:ss", NumberKind::kTime},
        {"mm:ss", NumberKind::kTime},
        {"[h]:mm:ss", NumberKind::kElapsedTime},
        {"[mm]:ss", NumberKind::kElapsedTime},
        {"General", NumberKind::kNumber},
        {"@", NumberKind::kNumber},
        {"#,##0.00", NumberKind::kNumber},
        {"0.00E+00", NumberKind::kNumber},
        {"[Red]#,##0;[Blue]-#,##0", NumberKind::kNumber},
        {"#,##0\" days\"", NumberKind::kNumber},
        {"0\\d", NumberKind::kNumber},
        {"_-* #,##0.00 [$€-407]_-", NumberKind::kNumber},
        {"#,##0_m", NumberKind::kNumber},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatCodeKind(c.code), c.kind) << c.code;
    }
}

}  // namespace
}  // namespace staffmerge
