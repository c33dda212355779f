#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "layout/recordlines.h"
#include "merge/joinresults.h"
#include "reconcile/accountstatus.h"
#include "reconcile/leavers.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// A row a grid points out: a tooltip that says why, and a tint behind its cells unless the row
// is only worth a look on request.
struct RowMark {
    QColor tint;  // invalid: no tint
    QString toolTip;
};

// The marks of one grid's rows, from the join of the two tables shown, by table row (the header
// is row 0). Marks nothing when empty.
class RowMarks {
public:
    RowMarks() = default;

    // The employee rows the merged file leaves out: "Kein Eintrag im Verzeichnis" and, below it,
    // the join's hint at an entry of `directory` with the logon name written otherwise, its line
    // counted as for a duplicate below; tinted too, those `leavers` says have left that are
    // merged with an account `directory` says is enabled (IsEnabledLeaver): "Ausgetreten am
    // 2026-11-30, Konto aktiv", or the status that says so; and untinted, unmarked but for a
    // tooltip, those merged with an account that `directory` says is disabled: "Konto
    // deaktiviert".
    [[nodiscard]] static RowMarks OfEmployees(std::shared_ptr<const JoinResults> join,
                                              std::optional<StringTable> directory = std::nullopt,
                                              AccountStatusColumns status = {},
                                              RecordLines lines = {},
                                              std::shared_ptr<const Leavers> leavers = nullptr);
    // The directory rows that lose to an earlier row with the same logon name, "Doppelt: Zeile N
    // gilt" with N the line of the file that counts (the line `lines` says its row starts on)
    // and, below it, that entry's logon and display name from
    // `directory`; and untinted, the rows no employee claims: "Kein Mitarbeiter". Service
    // accounts are among those, and a tint on each would flood the grid; but one whose account
    // `status` says is enabled is tinted, "Aktives Konto ohne Mitarbeiter": a leaver who can still
    // sign in is what an audit looks for.
    [[nodiscard]] static RowMarks OfDirectory(std::shared_ptr<const JoinResults> join,
                                              StringTable directory, RecordLines lines = {},
                                              AccountStatusColumns status = {});

    [[nodiscard]] std::optional<RowMark> At(int tableRow) const;
    // Whether At(tableRow) has a mark, without making its text: for going over every row.
    [[nodiscard]] bool Marks(int tableRow) const;
    // The table row that wins over this shadowed directory row, or 0 when it is none.
    [[nodiscard]] int WinningRowOf(int tableRow) const;
    // The directory row the hint of this left-out employee row names, or 0 when it has none.
    [[nodiscard]] int HintedEntryOf(int tableRow) const;

private:
    enum class Grid { kEmployees, kDirectory };

    RowMarks(std::shared_ptr<const JoinResults> join, Grid grid, std::optional<StringTable> table,
             RecordLines lines, AccountStatusColumns status,
             std::shared_ptr<const Leavers> leavers = nullptr)
        : join_(std::move(join)),
          grid_(grid),
          table_(std::move(table)),
          lines_(std::move(lines)),
          status_(status),
          leavers_(std::move(leavers)) {}

    [[nodiscard]] AccountState StateOf(int directoryRow) const;
    [[nodiscard]] bool IsEnabledLeaverRow(int employeeRow) const;
    [[nodiscard]] QString LeaverToolTip(int employeeRow) const;

    std::shared_ptr<const JoinResults> join_;
    Grid grid_ = Grid::kEmployees;
    // The directory export's table, whose entries the marks name and whose accounts' status they
    // tell; it shares the rows.
    std::optional<StringTable> table_;
    RecordLines lines_;
    AccountStatusColumns status_;
    // Who of the employee list has left; none when it does not say.
    std::shared_ptr<const Leavers> leavers_;
};

}  // namespace staffmerge
