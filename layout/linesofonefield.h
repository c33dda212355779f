#pragma once

#include <optional>
#include <span>
#include <string>

namespace staffmerge {

// The byte that seems to separate the fields of a file whose `lines` (its header and first rows,
// FirstLinesOf) each hold one field when cut at ';' as the file is read, blank rows aside: a byte
// that is no letter, digit, blank, ';' or quote and cuts the header and every one of those rows,
// read as a file cut at it is read (CsvReader), into the same number of fields, more than one (the
// most such fields, if several bytes do).
// 0 when a line holds more than one field, or no byte seems to separate them. Such a file fills
// only the first column of its table, and the merge finds no logon name in it.
[[nodiscard]] char SeparatorOfLinesOfOneField(std::span<const std::string> lines);

// What is said of such a file when it is read, or nothing for any other.
[[nodiscard]] std::optional<std::string> RemarkOnLinesOfOneField(
    std::span<const std::string> lines);

}  // namespace staffmerge
