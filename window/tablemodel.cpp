#include "window/tablemodel.h"

#include <algorithm>

#include "window/decodefordisplay.h"

namespace staffmerge {

// The header shows one row; nothing ever makes a table fix more than it starts with.
static_assert(StringTable::kInitialFixedRows == 1);

TableModel::TableModel(StringTable table, QObject* parent)
    : QAbstractTableModel(parent), table_(std::move(table)) {}

int TableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return onlyMarked_ ? static_cast<int>(markedRows_.size())
                       : table_.RowCount() - table_.FixedRows();
}

int TableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return shown_ ? static_cast<int>(shown_->size()) : table_.ColumnCount();
}

int TableModel::TableColumnOf(int column) const {
    return shown_ ? (*shown_)[static_cast<size_t>(column)] : column;
}

void TableModel::ShowColumns(std::vector<int> columns) {
    beginResetModel();
    shown_ =
        columns.empty() ? nullptr : std::make_shared<const std::vector<int>>(std::move(columns));
    endResetModel();
}

int TableModel::TableRowOf(int row) const {
    return onlyMarked_ ? markedRows_[static_cast<size_t>(row)] : row + table_.FixedRows();
}

int TableModel::ModelRowOf(int tableRow) const {
    if (tableRow < table_.FixedRows() || tableRow >= table_.RowCount()) {
        return -1;
    }
    if (!onlyMarked_) {
        return tableRow - table_.FixedRows();
    }
    const auto found = std::lower_bound(markedRows_.begin(), markedRows_.end(), tableRow);
    return found != markedRows_.end() && *found == tableRow
               ? static_cast<int>(found - markedRows_.begin())
               : -1;
}

int TableModel::WinningRowOf(int row) const {
    return row >= 0 && row < rowCount() ? marks_.WinningRowOf(TableRowOf(row)) : 0;
}

int TableModel::HintedEntryOf(int row) const {
    return row >= 0 && row < rowCount() ? marks_.HintedEntryOf(TableRowOf(row)) : 0;
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const int row = TableRowOf(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return DecodeForDisplay(table_.Cell(TableColumnOf(index.column()), row));
        case Qt::BackgroundRole:
            if (const std::optional<RowMark> mark = marks_.At(row); mark && mark->tint.isValid()) {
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

void TableModel::Show(StringTable table) {
    beginResetModel();
    table_ = std::move(table);
    FindMarkedRows();
    endResetModel();
}

void TableModel::SetMarks(RowMarks marks) {
    if (onlyMarked_) {
        // Other rows are shown: the view starts afresh.
        beginResetModel();
        marks_ = std::move(marks);
        FindMarkedRows();
        endResetModel();
        return;
    }
    marks_ = std::move(marks);
    // The old marks and the new both go: every row may change its tint or tooltip.
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
    }
}

void TableModel::ShowOnlyMarked(bool only) {
    if (only == onlyMarked_) {
        return;
    }
    beginResetModel();
    onlyMarked_ = only;
    FindMarkedRows();
    endResetModel();
}

void TableModel::FindMarkedRows() {
    markedRows_.clear();
    if (!onlyMarked_) {
        return;
    }
    // Row 0 is never marked, also when it is no longer the header.
    for (int row = 1; row < table_.RowCount(); ++row) {
        if (marks_.Marks(row)) {
            markedRows_.push_back(row);
        }
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || !HasFixedRow() || section < 0 ||
        section >= columnCount()) {
        return {};
    }
    const auto column = static_cast<size_t>(TableColumnOf(section));
    if (role == Qt::ToolTipRole && column < headerToolTips_.size() &&
        !headerToolTips_[column].isEmpty()) {
        return headerToolTips_[column];
    }
    return role == Qt::DisplayRole
               ? QVariant(DecodeForDisplay(table_.Cell(static_cast<int>(column), 0)))
               : QVariant();
}

void TableModel::SetHeaderToolTips(std::vector<QString> toolTips) {
    headerToolTips_ = std::move(toolTips);
    if (columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace staffmerge
