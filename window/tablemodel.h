#pragma once

#include <QAbstractTableModel>

#include "tablestore/stringtable.h"
#include "window/rowmarks.h"

namespace staffmerge {

// Shows a StringTable to a view without copying it: rows below the fixed row are the model's
// rows, and the fixed row, while the table has one, is the column header. Only the cells a view
// asks for are ever turned into text, so a table at capacity shows at once.
class TableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    TableModel(const StringTable& table, QObject* parent);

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

    // Call around every change of the table, also one that fails halfway.
    void BeginChange() { beginResetModel(); }
    void EndChange() { endResetModel(); }

    // Tints and tooltips for single rows, shown until replaced; empty marks clear them.
    void SetMarks(RowMarks marks);

private:
    const StringTable& table_;
    RowMarks marks_;
};

}  // namespace staffmerge
