#include "tablestore/stringtable.h"

#include <stdexcept>
#include <utility>

namespace staffmerge {
namespace {

uint64_t CellKey(int column, int row) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) |
           static_cast<uint32_t>(column);
}

int RowOfKey(uint64_t key) {
    return static_cast<int>(key >> 32);
}

}  // namespace

StringTable::StringTable(int columns) : columns_(columns) {
    if (columns <= 0) {
        throw std::invalid_argument("StringTable needs at least one column");
    }
}

void StringTable::SetRowCount(int rowCount) {
    if (rowCount > kMaxRows) {
        throw std::out_of_range("StringTable::SetRowCount beyond the capacity");
    }
    if (rowCount < 1) {
        rowCount = 1;
    }
    if (rowCount <= fixedRows_) {
        fixedRows_ = rowCount - 1;
    }
    rowCount_ = rowCount;
}

void StringTable::CheckCell(int column, int row) const {
    if (column < 0 || row < 0 || row >= kMaxRows) {
        throw std::out_of_range("StringTable cell outside the table");
    }
}

std::string_view StringTable::Cell(int column, int row) const {
    CheckCell(column, row);
    if (!written_.empty()) {
        const auto found = written_.find(CellKey(column, row));
        if (found != written_.end()) {
            return found->second;
        }
    }
    // A loaded block holds the table's columns only; cells to their right are written ones.
    const RowBlock* const block = column < columns_ ? BlockOf(row) : nullptr;
    return block == nullptr ? std::string_view() : block->Cell(column, row);
}

const RowBlock* StringTable::BlockOf(int row) const {
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
        if (row < block->Rows()) {
            return &*block;
        }
    }
    return nullptr;
}

void StringTable::PrefetchRow(int row) const {
    if (const RowBlock* const block = BlockOf(row)) {
        block->PrefetchRow(row);
    }
}

void StringTable::SetCell(int column, int row, std::string_view text) {
    CheckCell(column, row);
    written_[CellKey(column, row)] = std::string(text);
}

void StringTable::ReplaceLeadingRows(RowBlock block) {
    if (block.Columns() != columns_) {
        throw std::invalid_argument("StringTable::ReplaceLeadingRows with other columns");
    }
    if (block.Rows() > kMaxRows) {
        throw std::out_of_range("StringTable::ReplaceLeadingRows beyond the capacity");
    }
    const int rows = block.Rows();
    std::erase_if(written_, [rows](const auto& cell) { return RowOfKey(cell.first) < rows; });
    while (!blocks_.empty() && blocks_.back().Rows() <= rows) {
        blocks_.pop_back();
    }
    if (rows > 0) {
        blocks_.push_back(std::move(block));
    }
}

}  // namespace staffmerge
