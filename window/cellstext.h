#pragma once

#include <QByteArray>
#include <memory>
#include <stop_token>
#include <vector>

#include "tablestore/stringtable.h"

namespace staffmerge {

// A rectangle of a table's cells, in the table's own row numbers (the fixed row is row 0); or,
// when `rows` is given, rows firstRow to lastRow of that list of table rows, as a grid that shows
// only some rows has them. Columns likewise: the table's own, or of `columns`, as a grid that
// shows only some columns has them.
struct CellBlock {
    int firstRow;
    int lastRow;
    int firstColumn;
    int lastColumn;
    std::shared_ptr<const std::vector<int>> rows = nullptr;
    std::shared_ptr<const std::vector<int>> columns = nullptr;
};

// The block as UTF-8 text that a spreadsheet pastes as cells: each cell as the grid shows it,
// cells separated by a tab, rows by a line end, none after the last. Once `stop` asks for it, it
// ends soon with part of the text.
[[nodiscard]] QByteArray CellsAsText(const StringTable& table, const CellBlock& block,
                                     const std::stop_token& stop = {});

}  // namespace staffmerge
