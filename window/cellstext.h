#pragma once

#include <QByteArray>
#include <stop_token>

#include "tablestore/stringtable.h"

namespace staffmerge {

// A rectangle of a table's cells, in the table's own row numbers (the fixed row is row 0).
struct CellBlock {
    int firstRow;
    int lastRow;
    int firstColumn;
    int lastColumn;
};

// The block as UTF-8 text that a spreadsheet pastes as cells: each cell as the grid shows it,
// cells separated by a tab, rows by a line end, none after the last. Once `stop` asks for it, it
// ends soon with part of the text.
[[nodiscard]] QByteArray CellsAsText(const StringTable& table, const CellBlock& block,
                                     const std::stop_token& stop = {});

}  // namespace staffmerge
