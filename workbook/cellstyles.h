#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "workbook/zipreader.h"

namespace staffmerge {

// How a number format shows a cell's number: as a number, or as a point in time.
enum class NumberKind : uint8_t {
    kNumber,
    kDate,
    kTime,
    kDateTime,
    kElapsedTime,  // [h]:mm:ss, hours counted past a day
};

// The kind of the built-in format `formatId` (14 is a date, 18 a time, ...).
[[nodiscard]] NumberKind BuiltInFormatKind(int formatId);

// The kind of a format code of the workbook's own ("yyyy-mm-dd", "[h]:mm", "#,##0.00"): a point
// in time when it holds y, m, d, h or s outside quotes, escapes and [colour] brackets.
[[nodiscard]] NumberKind FormatCodeKind(std::string_view code);

// The kind of number each cell style (a cell's s="") shows.
class CellStyles {
public:
    CellStyles() = default;
    explicit CellStyles(std::vector<NumberKind> kinds) : kinds_(std::move(kinds)) {}

    [[nodiscard]] NumberKind KindOf(uint32_t style) const {
        return style < kinds_.size() ? kinds_[style] : NumberKind::kNumber;
    }

private:
    std::vector<NumberKind> kinds_;
};

// The styles part's number formats and cell formats (numFmts, cellXfs).
[[nodiscard]] CellStyles ReadCellStyles(ZipReader& zip, std::string_view partName);

}  // namespace staffmerge
