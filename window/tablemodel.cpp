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
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return DecodeForDisplay(table_.Cell(index.column(), index.row() + table_.FixedRows()));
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
