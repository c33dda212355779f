#include "window/gridview.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <algorithm>
#include <memory>

#include "window/cellstext.h"
#include "window/commandrunner.h"
#include "window/deferredtext.h"
#include "window/messageboxes.h"
#include "window/plaintooltip.h"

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
    // Tab goes on to the next control, as from every other control of the window; the arrow keys,
    // Page Up/Down and Home/End move within the grid. Otherwise a keyboard user could not leave it.
    setTabKeyNavigation(false);

    verticalHeader()->hide();
    FixSections(verticalHeader(), kRowHeight);
    FixSections(horizontalHeader(), kColumnWidth);
    horizontalHeader()->setFixedHeight(kRowHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // The header row's cells get the same tooltips as the others.
    horizontalHeader()->viewport()->installEventFilter(this);

    // The entry says what it switches to.
    rowsShown_ = new QAction(QCoreApplication::translate("Window", kOnlyMarkedRows), this);
    rowsShown_->setObjectName("RowsShown");
    rowsShown_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    rowsShown_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(rowsShown_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(rowsShown_, &QAction::triggered, this,
            [this] { model_->ShowOnlyMarked(!model_->ShowsOnlyMarked()); });
    // Shown only in the menu of a row that loses to an earlier one.
    toWinningRow_ = new QAction(QCoreApplication::translate("Window", kToWinningRow), this);
    toWinningRow_->setObjectName("ToWinningRow");
    toWinningRow_->setVisible(false);
    addAction(toWinningRow_);
    connect(toWinningRow_, &QAction::triggered, this, [this] {
        if (winningRow_ != 0) {
            ShowTableRow(winningRow_);
        }
    });
    // Shown only in the menu of a left-out row whose hint names an entry.
    toHintedEntry_ = new QAction(QCoreApplication::translate("Window", kToHintedEntry), this);
    toHintedEntry_->setObjectName("ToHintedEntry");
    toHintedEntry_->setVisible(false);
    addAction(toHintedEntry_);
    connect(toHintedEntry_, &QAction::triggered, this, [this] {
        if (hintedEntry_ != 0 && entriesGrid_ != nullptr) {
            entriesGrid_->ShowTableRow(hintedEntry_);
            entriesGrid_->setFocus();
        }
    });

    connect(model, &QAbstractItemModel::modelReset, this, &GridView::ShowFixedRowAsTableSays);
    ShowFixedRowAsTableSays();
}

void GridView::ShowFixedRowAsTableSays() {
    horizontalHeader()->setVisible(model_->HasFixedRow());
    rowsShown_->setText(QCoreApplication::translate(
        "Window", model_->ShowsOnlyMarked() ? kAllRows : kOnlyMarkedRows));
}

std::optional<CellBlock> GridView::SelectedBlock() const {
    const QItemSelection selection = selectionModel()->selection();
    const QModelIndex current = currentIndex();
    if (selection.isEmpty() && !current.isValid()) {
        return std::nullopt;
    }
    // The grid selects one rectangle at a time; its bounds are the block.
    int top = current.row();
    int bottom = current.row();
    int left = current.column();
    int right = current.column();
    if (!selection.isEmpty()) {
        top = selection.front().top();
        bottom = selection.front().bottom();
        left = selection.front().left();
        right = selection.front().right();
        for (const QItemSelectionRange& range : selection) {
            top = std::min(top, range.top());
            bottom = std::max(bottom, range.bottom());
            left = std::min(left, range.left());
            right = std::max(right, range.right());
        }
    }
    const int fixedRows = model_->Table().FixedRows();
    const bool everyRow = top == 0 && bottom == model_->rowCount() - 1;
    if (!model_->ShowsOnlyMarked()) {
        return CellBlock{everyRow ? 0 : top + fixedRows, bottom + fixedRows, left, right, nullptr,
                         model_->ShownColumns()};
    }
    auto rows = std::make_shared<std::vector<int>>();
    if (everyRow && model_->HasFixedRow()) {
        rows->push_back(0);
    }
    for (int row = top; row <= bottom; ++row) {
        rows->push_back(model_->TableRowOf(row));
    }
    return CellBlock{0,
                     static_cast<int>(rows->size()) - 1,
                     left,
                     right,
                     std::move(rows),
                     model_->ShownColumns()};
}

void GridView::CopySelection() {
    // Run as a command, so that even running out of memory here ends in the error box rather
    // than in Qt's event loop.
    RunCommand(window(), [this] {
        const std::optional<CellBlock> block = SelectedBlock();
        // The text is made from a snapshot of the table, so a Read meanwhile does not change
        // what was copied; the snapshot shares the table's rows rather than copying them.
        auto copied = std::make_unique<DeferredText>(
            [table = model_->Table(), block](const std::stop_token& stop) {
                return block ? CellsAsText(table, *block, stop) : QByteArray();
            });
        connect(copied.get(), &DeferredText::Failed, this,
                [this](const Failure& failure) { ShowErrorBox(window(), failure); });
        QGuiApplication::clipboard()->setMimeData(copied.release());
    });
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // The table view itself would copy only the current cell.
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QString GridView::ToolTipText(const QString& text, const QString& reason, int room) const {
    if (fontMetrics().horizontalAdvance(text) <= room) {
        return reason;
    }
    return reason.isEmpty() ? text : reason + '\n' + text;
}

void GridView::ShowTableRow(int tableRow) {
    if (model_->ModelRowOf(tableRow) < 0 && model_->ShowsOnlyMarked()) {
        model_->ShowOnlyMarked(false);
    }
    const int row = model_->ModelRowOf(tableRow);
    if (row < 0) {
        return;
    }
    const QModelIndex cell = model_->index(row, std::max(currentIndex().column(), 0));
    setCurrentIndex(cell);
    selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(cell, QAbstractItemView::PositionAtCenter);
}

void GridView::PrepareContextMenu(const QModelIndex& index) {
    // The menu is made from the grid's actions once the event goes on: the entry to the winning
    // row shows only for a row that has one.
    winningRow_ = index.isValid() ? model_->WinningRowOf(index.row()) : 0;
    toWinningRow_->setVisible(winningRow_ != 0);
    hintedEntry_ =
        index.isValid() && entriesGrid_ != nullptr ? model_->HintedEntryOf(index.row()) : 0;
    toHintedEntry_->setVisible(hintedEntry_ != 0);
}

bool GridView::event(QEvent* event) {
    // From the keyboard (the menu key, Shift+F10): for the current cell's row.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        PrepareContextMenu(currentIndex());
    }
    return QTableView::event(event);
}

bool GridView::viewportEvent(QEvent* event) {
    // From the mouse: for the row under the pointer.
    if (event->type() == QEvent::ContextMenu) {
        PrepareContextMenu(indexAt(static_cast<QContextMenuEvent*>(event)->pos()));
    }
    if (event->type() == QEvent::ToolTip) {
        const auto& help = *static_cast<QHelpEvent*>(event);
        if (const QModelIndex index = indexAt(help.pos()); index.isValid()) {
            // The text sits inside the grid line and the style's margin on either side.
            const int margin =
                style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
            const int room = columnWidth(index.column()) - (showGrid() ? 1 : 0) - 2 * margin;
            // Shown here rather than by the view, which would take a cell's text that looks like
            // markup for markup. No text hides the tooltip.
            QToolTip::showText(
                help.globalPos(),
                PlainToolTip(ToolTipText(index.data().toString(),
                                         index.data(Qt::ToolTipRole).toString(), room)),
                viewport(), visualRect(index));
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    QHeaderView* header = horizontalHeader();
    if (watched == header->viewport() && event->type() == QEvent::ToolTip) {
        const auto& help = *static_cast<QHelpEvent*>(event);
        const int column = header->logicalIndexAt(help.pos());
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QRect cell(header->sectionViewportPosition(column), 0, header->sectionSize(column),
                         header->height());
        if (column >= 0) {
            // The header's text when it is cut, else its tooltip, if any.
            QString text =
                ToolTipText(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                            {}, header->sectionSize(column) - 2 * margin);
            if (text.isEmpty()) {
                text = model_->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
            }
            QToolTip::showText(help.globalPos(), PlainToolTip(text), header->viewport(), cell);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace staffmerge
