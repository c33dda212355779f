#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tablestore/rowblock.h"
#include "tablestore/stringtable.h"

namespace staffmerge::testsupport {

using Rows = std::vector<std::vector<std::string>>;

// A block as a file load makes it: each row's cells laid out one after another in the block's
// bytes. Every row must have `columns` cells.
[[nodiscard]] RowBlock BlockOfRows(int columns, const Rows& rows);

struct PlacedCell {
    int column;
    int row;
    std::string_view text;
};

// Loads rows 0 up to the last row any of `cells` names into the table, as a file of that many
// lines would: those cells hold their text, every other cell of those rows reads empty, and rows
// beyond keep what they held. The row count stays as it is.
void LoadCells(StringTable& table, const std::vector<PlacedCell>& cells);

}  // namespace staffmerge::testsupport
