#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "merge/joinresults.h"

namespace staffmerge {

// A row a grid points out: a tint behind its cells, and a tooltip that says why.
struct RowMark {
    QColor tint;
    QString toolTip;
};

// The marks of one grid's rows, by table row (the header is row 0). Marks nothing when empty.
class RowMarks {
public:
    using MarkOf = std::function<std::optional<RowMark>(int tableRow)>;

    RowMarks() = default;
    explicit RowMarks(MarkOf markOf) : markOf_(std::move(markOf)) {}

    [[nodiscard]] std::optional<RowMark> At(int tableRow) const {
        return markOf_ ? markOf_(tableRow) : std::nullopt;
    }

private:
    MarkOf markOf_;
};

// The employee rows a Write left out of the merged file: "Kein Eintrag im Verzeichnis".
[[nodiscard]] RowMarks UnmatchedEmployeeMarks(std::shared_ptr<const JoinResults> results);
// The directory rows that lost to an earlier row with the same logon name: "Doppelt: Zeile N
// gilt", N the table row that counts.
[[nodiscard]] RowMarks ShadowedEntryMarks(std::shared_ptr<const JoinResults> results);

}  // namespace staffmerge
