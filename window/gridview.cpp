#include "window/gridview.h"

#include <QHeaderView>

namespace staffmerge {
namespace {

void FixSections(QHeaderView* header, int size) {
    // The minimum is lowered first because the default size is never set below it.
    header->setMinimumSectionSize(0);
    header->setDefaultSectionSize(size);
    // Fixed sizes let the view place any of a million rows without measuring one.
    header->setSectionResizeMode(QHeaderView::Fixed);
}

}  // namespace

GridView::GridView(TableModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    verticalHeader()->hide();
    FixSections(verticalHeader(), kRowHeight);
    FixSections(horizontalHeader(), kColumnWidth);
    horizontalHeader()->setFixedHeight(kRowHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);

    connect(model, &QAbstractItemModel::modelReset, this, &GridView::ShowFixedRowAsTableSays);
    ShowFixedRowAsTableSays();
}

void GridView::ShowFixedRowAsTableSays() {
    horizontalHeader()->setVisible(model_->HasFixedRow());
}

}  // namespace staffmerge
