#pragma once

#include <QTableView>
#include <optional>

#include "window/cellstext.h"
#include "window/tablemodel.h"

namespace staffmerge {

// One of the window's two tables, set up as a string grid: fixed column width and row height,
// lines between cells, range selection, no editing, no fixed column. The fixed row is the header
// and disappears, with row 0 turning into an ordinary row, when the table loses it.
//
// Beyond the grid it stands for, it behaves as a desktop table does: Tab leaves it, Ctrl+C copies
// the selected cells as text a spreadsheet pastes as cells, and a cell cut short by its column
// shows its whole text as a tooltip, below the reason of its row's mark if it has one. Its context
// menu and Ctrl+M show only the marked rows, and all rows again; on a directory entry that loses to
// an earlier one, the context menu also goes to that one, and on a left-out employee with a hint,
// to the directory entry the hint names, in the grid of entries.
class GridView final : public QTableView {
    Q_OBJECT

public:
    static constexpr int kColumnWidth = 120;
    static constexpr int kRowHeight = 18;

    GridView(TableModel* model, QWidget* parent);

    // The context menu's entries, translated where they are shown.
    static constexpr const char* kOnlyMarkedRows =
        QT_TRANSLATE_NOOP("Window", "Nur markierte Zeilen");
    static constexpr const char* kAllRows = QT_TRANSLATE_NOOP("Window", "Alle Zeilen");
    static constexpr const char* kToWinningRow = QT_TRANSLATE_NOOP("Window", "Zur geltenden Zeile");
    static constexpr const char* kToHintedEntry =
        QT_TRANSLATE_NOOP("Window", "Zum ähnlichen Eintrag");

    // The grid that shows the entries this grid's hints name; none at first.
    void SetEntriesGrid(GridView* entries) { entriesGrid_ = entries; }

    // Selects the table row and scrolls it into view, showing every row first if only the marked
    // ones are shown and it is not among them.
    void ShowTableRow(int tableRow);

    // Puts on the clipboard what Ctrl+C copies: the selected cells, or the current cell when none
    // is selected. A selection of every row, as Ctrl+A makes, starts with the header row's cells
    // of its columns, as the first line of a sheet holds the column titles. It returns at once;
    // the text is made on a thread of its own.
    void CopySelection();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cells CopySelection() copies, in the table's own rows; none when nothing is selected
    // and there is no current cell.
    [[nodiscard]] std::optional<CellBlock> SelectedBlock() const;
    void ShowFixedRowAsTableSays();
    void PrepareContextMenu(const QModelIndex& index);
    // What a cell's tooltip says: `text` below `reason`, if there is one, when the text is wider
    // than `room`; else the reason alone.
    [[nodiscard]] QString ToolTipText(const QString& text, const QString& reason, int room) const;

    TableModel* model_;
    QAction* rowsShown_;
    QAction* toWinningRow_;
    QAction* toHintedEntry_;
    // The row that wins over the one the context menu was opened on, 0 for none.
    int winningRow_ = 0;
    // The entry the hint of the row the context menu was opened on names, 0 for none.
    int hintedEntry_ = 0;
    GridView* entriesGrid_ = nullptr;
};

}  // namespace staffmerge
