#pragma once

#include <QTableView>

#include "window/tablemodel.h"

namespace staffmerge {

// One of the window's two tables, set up as a string grid: fixed column width and row height,
// lines between cells, range selection, no editing, no fixed column. The fixed row is the header
// and disappears, with row 0 turning into an ordinary row, when the table loses it.
class GridView final : public QTableView {
    Q_OBJECT

public:
    static constexpr int kColumnWidth = 120;
    static constexpr int kRowHeight = 18;

    GridView(TableModel* model, QWidget* parent);

private:
    void ShowFixedRowAsTableSays();

    TableModel* model_;
};

}  // namespace staffmerge
