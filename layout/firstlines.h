#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace staffmerge {

// The header line and the first rows of a file's text, cut into lines by the rules its rows are
// read by (LineReader: LF or CR LF, another CR dropped), without their line ends: all that is
// looked at to say how a file seems to be laid out, so that saying it costs the same for a file of
// any size. `start` is where the header line starts. The rows stop at a Ctrl-Z that starts a line,
// as the file does, and before a row that would pass a bound of bytes; the header is always there,
// cut at that bound if it is longer.
[[nodiscard]] std::vector<std::string> FirstLinesOf(std::string_view text, size_t start);

// Adds a sheet's row to `lines` as FirstLinesOf would have it, had the sheet been saved as a
// file: its cells joined by ';', a cell that holds ';' or a quote in quotes, its quotes doubled.
// Nothing once `lines` holds the header and as many rows as FirstLinesOf keeps, or when the row
// would pass its bound of bytes; the header is always added, cut at that bound.
void AddLineOfCells(std::vector<std::string>& lines, std::span<const std::string_view> cells);

}  // namespace staffmerge
