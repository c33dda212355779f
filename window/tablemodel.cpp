#include "window/tablemodel.h"

#include "window/decodefordisplay.h"

namespace staffmerge {

// The header shows one row; nothing ever makes a table fix more than it starts with.
static_assert(StringTable::kInitialFixedRows == 1);

TableModel::TableModel(const StringTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.RowCount() - table_.FixedRows();
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.ColumnCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const int row = index.row() + table_.FixedRows();
    switch (role) {
        case Qt::DisplayRole:
            return DecodeForDisplay(table_.Cell(index.column(), row));
        case Qt::BackgroundRole:
            if (const std::optional<RowMark> mark = marks_.At(row)) {
                return mark->tint;
            }
            return {};
        case Qt::ToolTipRole:
            if (const std::optional<RowMark> mark = marks_.At(row)) {
                return mark->toolTip;
            }
            return {};
        default:
            return {};
    }
}

void TableModel::SetMarks(RowMarks marks) {
    marks_ = std::move(marks);
    // The old marks and the new both go: every row may change its tint or tooltip.
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !HasFixedRow() || section < 0 ||
        section >= table_.ColumnCount()) {
        return {};
    }
    return DecodeForDisplay(table_.Cell(section, 0));
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace staffmerge
