#include "testsupport/tables.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace staffmerge::testsupport {

RowBlock BlockOfRows(int columns, const Rows& rows) {
    size_t size = 0;
    for (const auto& row : rows) {
        for (const auto& cell : row) {
            size += cell.size();
        }
    }
    RowBlock block(ByteBuffer(size), columns, rows.size());
    char* at = block.Bytes();
    std::vector<std::string_view> cells;
    for (const auto& row : rows) {
        char* const line = at;
        cells.clear();
        for (const auto& cell : row) {
            std::memcpy(at, cell.data(), cell.size());
            cells.emplace_back(at, cell.size());
            at += cell.size();
        }
        block.AddRow(std::string_view(line, static_cast<size_t>(at - line)), cells);
    }
    return block;
}

void LoadCells(StringTable& table, const std::vector<PlacedCell>& cells) {
    std::vector<PlacedCell> byRow = cells;
    std::stable_sort(byRow.begin(), byRow.end(),
                     [](const PlacedCell& a, const PlacedCell& b) { return a.row < b.row; });
    size_t size = 0;
    for (const PlacedCell& cell : byRow) {
        if (cell.column < 0 || cell.column >= table.ColumnCount() || cell.row < 0) {
            throw std::invalid_argument("LoadCells: a cell outside the table's columns");
        }
        size += cell.text.size();
    }
    const int rows = byRow.empty() ? 0 : byRow.back().row + 1;
    RowBlock block(ByteBuffer(size), table.ColumnCount(), static_cast<size_t>(rows));
    char* at = block.Bytes();
    std::vector<std::string_view> row(static_cast<size_t>(table.ColumnCount()));
    auto next = byRow.begin();
    for (int r = 0; r < rows; ++r) {
        std::fill(row.begin(), row.end(), std::string_view());
        char* const line = at;
        for (; next != byRow.end() && next->row == r; ++next) {
            std::memcpy(at, next->text.data(), next->text.size());
            row[static_cast<size_t>(next->column)] = std::string_view(at, next->text.size());
            at += next->text.size();
        }
        block.AddRow(std::string_view(line, static_cast<size_t>(at - line)), row);
    }
    table.ReplaceLeadingRows(std::move(block));
}

}  // namespace staffmerge::testsupport
