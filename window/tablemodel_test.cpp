/*
 * Checks how a string table reaches the screen through a Qt model and a grid view. Each case fills
 * or resizes a table, and those that change it then call Show before reading the model again. The
 * two small readers go through the display role, as a view does, so the expectations cover decoded
 * text rather than stored bytes.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <string>

#include "tablestore/stringtable.h"
#include "testsupport/tables.h"
#include "window/gridview.h"
#include "window/tablemodel.h"

namespace staffmerge {
namespace {

QString Shown(const TableModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

QString Header(const TableModel& model, int column) {
    return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

TEST(TableModel, FixedRowIsTheHeaderAndTheRestAreRows) {
    StringTable table(3);
    TableModel model(table, nullptr);
    // Attached before Show, so it also watches the change of size; a breach of Qt's model contract
    // ends the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_TRUE(model.HasFixedRow());

    // Cells are given as column, row, text. Row 0 supplies the header, so table row 1 is model row
    // 0: "Anna" at {1, 1} is read back as row 0, column 1.
    testsupport::LoadCells(table,
                           {{0, 0, "Firma"}, {2, 0, "Logon"}, {1, 1, "Anna"}, {2, 2, "M\xFCller"}});
    table.SetRowCount(3);
    model.Show(table);

    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Header(model, 0), "Firma");
    EXPECT_EQ(Header(model, 2), "Logon");
    EXPECT_EQ(Shown(model, 0, 1), "Anna");
    EXPECT_EQ(Shown(model, 1, 2), QString::fromUtf8("Müller"));
    EXPECT_EQ(Shown(model, 1, 0), "");
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsSelectable));
}

TEST(TableModel, RowZeroBecomesOrdinaryWhenTheTableLosesItsFixedRow) {
    StringTable table(15);
    TableModel model(table, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    GridView view(&model, nullptr);
    EXPECT_FALSE(view.horizontalHeader()->isHidden());

    testsupport::LoadCells(table, {{14, 0, "SMTP"}});
    // A single row leaves no fixed row: table row 0 is now model row 0, and the header text must
    // go empty.
    table.SetRowCount(1);
    model.Show(table);

    EXPECT_FALSE(model.HasFixedRow());
    EXPECT_TRUE(view.horizontalHeader()->isHidden());
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(Shown(model, 0, 14), "SMTP");
    EXPECT_EQ(Header(model, 14), "");
}

TEST(GridView, LooksLikeAStringGrid) {
    StringTable table(3);
    TableModel model(table, nullptr);
    GridView view(&model, nullptr);
    EXPECT_EQ(view.columnWidth(0), GridView::kColumnWidth);
    EXPECT_EQ(view.columnWidth(2), GridView::kColumnWidth);
    EXPECT_EQ(view.rowHeight(0), GridView::kRowHeight);
    EXPECT_TRUE(view.verticalHeader()->isHidden());  // no fixed column
    EXPECT_TRUE(view.showGrid());
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(GridView, ShowsATableAtCapacity) {
    StringTable table(3);
    TableModel model(table, nullptr);
    GridView view(&model, nullptr);
    testsupport::LoadCells(table, {{1, StringTable::kMaxRows - 1, "last"}});
    table.SetRowCount(StringTable::kMaxRows);
    model.Show(table);
    view.resize(400, 300);
    view.scrollToBottom();
    // Taken from the model's own count, since a fixed row makes model rows one less than table
    // rows.
    const QModelIndex last = model.index(model.rowCount() - 1, 1);
    // Going from index to pixels and back fails if positions this far down are miscalculated.
    EXPECT_EQ(view.indexAt(view.visualRect(last).center()), last);
    EXPECT_EQ(Shown(model, last.row(), 1), "last");
}

}  // namespace
}  // namespace staffmerge
