#include "tablestore/stringtable.h"

#include <stdexcept>
#include <utility>

namespace staffmerge {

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

std::string_view StringTable::Cell(int column, int row) const {
    if (column < 0 || row < 0 || row >= kMaxRows) {
        throw std::out_of_range("StringTable cell outside the table");
    }
    const RowBlock* const block = column < columns_ ? BlockOf(row) : nullptr;
    return block == nullptr ? std::string_view() : block->Cell(column, row);
}

const RowBlock* StringTable::BlockOf(int row) const {
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
        if (row < (*block)->Rows()) {
            return block->get();
        }
    }
    return nullptr;
}

void StringTable::PrefetchRow(int row) const {
    if (const RowBlock* const block = BlockOf(row)) {
        block->PrefetchRow(row);
    }
}

void StringTable::ReplaceLeadingRows(RowBlock block) {
    if (block.Columns() != columns_) {
        throw std::invalid_argument("StringTable::ReplaceLeadingRows with other columns");
    }
    if (block.Rows() > kMaxRows) {
        throw std::out_of_range("StringTable::ReplaceLeadingRows beyond the capacity");
    }
    const int rows = block.Rows();
    while (!blocks_.empty() && blocks_.back()->Rows() <= rows) {
        blocks_.pop_back();
    }
    if (rows > 0) {
        blocks_.push_back(std::make_shared<const RowBlock>(std::move(block)));
    }
}

}  // namespace staffmerge
