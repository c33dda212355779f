#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "tablestore/stringtable.h"
#include "window/rowmarks.h"

namespace staffmerge {

// Shows a StringTable to a view without copying its cells: rows below the fixed row are the
// model's rows, and the fixed row, while the table has one, is the column header. Only the cells
// a view asks for are ever turned into text, so a table at capacity shows at once. The model
// holds a snapshot of the table, which shares its rows, so it depends on no other object's life.
//
// On request it shows only the marked rows, still in the table's order.
class TableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    TableModel(StringTable table, QObject* parent);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Whether the table's row 0 is fixed and shown as the header.
    [[nodiscard]] bool HasFixedRow() const noexcept { return table_.FixedRows() > 0; }

    // The table shown, for work over many cells at once, which would be slow through indexes.
    [[nodiscard]] const StringTable& Table() const noexcept { return table_; }
    // The table row that model row `row` shows.
    [[nodiscard]] int TableRowOf(int row) const;
    // The model row that shows table row `tableRow`, or -1 while it is not shown.
    [[nodiscard]] int ModelRowOf(int tableRow) const;
    // The table row that wins over the shadowed entry model row `row` shows, or 0 when it is none.
    [[nodiscard]] int WinningRowOf(int row) const;
    // The directory row the hint of the left-out employee model row `row` shows names, or 0.
    [[nodiscard]] int HintedEntryOf(int row) const;

    // Shows the table as it is now; a view starts afresh on it.
    void Show(StringTable table);

    // Tints and tooltips for single rows, shown until replaced; empty marks clear them.
    void SetMarks(RowMarks marks);

    // Tooltips of the header cells, by table column; an empty text or a column past the end has
    // none.
    void SetHeaderToolTips(std::vector<QString> toolTips);

    // Shows only these of the table's columns, in this order; none given, every one.
    void ShowColumns(std::vector<int> columns);
    // The table column that model column `column` shows.
    [[nodiscard]] int TableColumnOf(int column) const;
    // The table columns shown, or null while every one is.
    [[nodiscard]] std::shared_ptr<const std::vector<int>> ShownColumns() const { return shown_; }

    // Only the marked rows, or every row again.
    void ShowOnlyMarked(bool only);
    [[nodiscard]] bool ShowsOnlyMarked() const noexcept { return onlyMarked_; }

private:
    // Called inside a reset: the rows shown while only the marked ones are.
    void FindMarkedRows();

    StringTable table_;
    RowMarks marks_;
    bool onlyMarked_ = false;
    // The table rows shown while only the marked ones are, in order.
    std::vector<int> markedRows_;
    std::vector<QString> headerToolTips_;
    std::shared_ptr<const std::vector<int>> shown_;
};

}  // namespace staffmerge
