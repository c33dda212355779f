#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "tablestore/rowblock.h"

namespace staffmerge {

// The cells behind one of the window's tables. Cells live at any row up to the capacity, also
// beyond the row count, which only says how many rows are shown and merged: setting it clears
// nothing, as in the window's grid. A cell never loaded reads empty.
//
// A copy is a snapshot: it shares the rows loaded so far, whatever their number, for the cost of a
// few pointers, and neither a later load into the original nor the original's end changes it.
// Loaded rows are never written again, so a snapshot may be read on another thread while the
// original takes new rows.
class StringTable {
public:
    static constexpr int kMaxRows = 1048560;
    static constexpr int kInitialRowCount = 5;
    static constexpr int kInitialFixedRows = 1;

    explicit StringTable(int columns);

    [[nodiscard]] int ColumnCount() const noexcept { return columns_; }
    [[nodiscard]] int RowCount() const noexcept { return rowCount_; }
    [[nodiscard]] int FixedRows() const noexcept { return fixedRows_; }

    // Raised to 1 at least. A count not above the fixed rows first lowers them to one less;
    // nothing raises them again.
    void SetRowCount(int rowCount);

    // Any column from 0 and any row up to the capacity, as a grid allows; the table shows its
    // ColumnCount() columns, and a cell to their right reads empty. Valid until the table next
    // changes. Throws std::out_of_range for a negative column or a row outside the capacity.
    [[nodiscard]] std::string_view Cell(int column, int row) const;
    // A hint that the row's cells are read soon; see RowBlock::PrefetchRow.
    void PrefetchRow(int row) const;

    // Makes the block's rows the table's rows 0, 1, ..., every column of them. Rows beyond the
    // block keep what they held: a load into the window's grid writes only the rows of its file
    // and sets the row count after it, so a shorter file leaves the earlier cells beyond its
    // lines, hidden beyond the row count, and a later larger row count shows them again. The row
    // count is left as it is.
    void ReplaceLeadingRows(RowBlock block);

private:
    // The newest block that reaches the row, or none.
    [[nodiscard]] const RowBlock* BlockOf(int row) const;

    int columns_;
    int rowCount_ = kInitialRowCount;
    int fixedRows_ = kInitialFixedRows;
    // Oldest first, each one holding fewer rows than the one before it: a row reads from the
    // newest block that reaches it. A block wholly covered by a newer one is dropped, so loading
    // the same files again and again holds one block, not a growing pile.
    std::vector<std::shared_ptr<const RowBlock>> blocks_;
};

}  // namespace staffmerge
