#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

#include "merge/joinresults.h"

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

    // The employee rows the merged file leaves out: "Kein Eintrag im Verzeichnis".
    [[nodiscard]] static RowMarks OfEmployees(std::shared_ptr<const JoinResults> join);
    // The directory rows that lose to an earlier row with the same logon name, "Doppelt: Zeile N
    // gilt" with N the table row that counts, and untinted, the rows no employee claims: "Kein
    // Mitarbeiter". Service accounts are among those, and a tint on each would flood the grid.
    [[nodiscard]] static RowMarks OfDirectory(std::shared_ptr<const JoinResults> join);

    [[nodiscard]] std::optional<RowMark> At(int tableRow) const;
    // Whether At(tableRow) has a mark, without making its text: for going over every row.
    [[nodiscard]] bool Marks(int tableRow) const;

private:
    enum class Grid { kEmployees, kDirectory };

    RowMarks(std::shared_ptr<const JoinResults> join, Grid grid)
        : join_(std::move(join)), grid_(grid) {}

    std::shared_ptr<const JoinResults> join_;
    Grid grid_ = Grid::kEmployees;
};

}  // namespace staffmerge
