#include "window/rowmarks.h"

#include <QCoreApplication>

#include "layout/columns.h"
#include "reconcile/nearmisstext.h"
#include "window/decodefordisplay.h"

namespace staffmerge {
namespace {

// Translucent, so they are laid over whatever base colour the palette gives the grid: a light
// base turns light red or light grey, a dark one dark red or dark grey, and the palette's own
// text colour stays readable on either.
constexpr QColor kUnmatchedTint(255, 0, 0, 56);
constexpr QColor kShadowedTint(128, 128, 128, 96);
constexpr QColor kActiveUnclaimedTint(255, 160, 0, 80);
// Violet: no kin of the red of the left-out, the grey of duplicates or the orange of enabled
// accounts nobody claims, which a leaver who can still sign in stands beside in an audit.
constexpr QColor kEnabledLeaverTint(150, 60, 255, 72);

}  // namespace

RowMarks RowMarks::OfEmployees(std::shared_ptr<const JoinResults> join,
                               std::optional<StringTable> directory, AccountStatusColumns status,
                               RecordLines lines, std::shared_ptr<const Leavers> leavers) {
    return RowMarks(std::move(join), Grid::kEmployees, std::move(directory), std::move(lines),
                    status, std::move(leavers));
}

RowMarks RowMarks::OfDirectory(std::shared_ptr<const JoinResults> join, StringTable directory,
                               RecordLines lines, AccountStatusColumns status) {
    return RowMarks(std::move(join), Grid::kDirectory, std::move(directory), std::move(lines),
                    status);
}

AccountState RowMarks::StateOf(int directoryRow) const {
    if (!table_ || directoryRow <= 0 || directoryRow >= table_->RowCount()) {
        return AccountState::kUnknown;
    }
    return AccountStateOfRow(*table_, directoryRow, status_);
}

bool RowMarks::IsEnabledLeaverRow(int employeeRow) const {
    // The rule the count of the line of counts takes, so the tint and the count agree.
    return leavers_ && table_ && join_ && grid_ == Grid::kEmployees &&
           join_->EntryOf(employeeRow) < table_->RowCount() &&
           IsEnabledLeaver(*leavers_, *table_, *join_, employeeRow, status_);
}

QString RowMarks::LeaverToolTip(int employeeRow) const {
    if (const std::string date = leavers_->LeavingDateOf(employeeRow); !date.empty()) {
        return QCoreApplication::translate("Window", "Ausgetreten am %1, Konto aktiv")
            .arg(QString::fromStdString(date));
    }
    return QCoreApplication::translate("Window", "Ausgetreten laut Status „%1“, Konto aktiv")
        .arg(DecodeForMessage(leavers_->StatusOf(employeeRow)));
}

int RowMarks::WinningRowOf(int tableRow) const {
    return join_ && grid_ == Grid::kDirectory ? join_->WinningRowOf(tableRow) : 0;
}

int RowMarks::HintedEntryOf(int tableRow) const {
    if (!join_ || grid_ != Grid::kEmployees) {
        return 0;
    }
    const NearMiss* miss = join_->NearMissesFound().Of(tableRow);
    return miss != nullptr && table_ && miss->entryRow < table_->RowCount() ? miss->entryRow : 0;
}

bool RowMarks::Marks(int tableRow) const {
    if (!join_) {
        return false;
    }
    // A shadowed row is never claimed either, so the second test covers both.
    return grid_ == Grid::kEmployees ? join_->IsUnmatched(tableRow) || IsEnabledLeaverRow(tableRow)
                                     : join_->IsUnclaimed(tableRow);
}

std::optional<RowMark> RowMarks::At(int tableRow) const {
    if (!Marks(tableRow)) {
        // A merged employee is no finding, but an account that can no longer sign in is worth a
        // word where the pointer rests.
        if (join_ && grid_ == Grid::kEmployees &&
            StateOf(join_->EntryOf(tableRow)) == AccountState::kDisabled) {
            return RowMark{QColor(), QCoreApplication::translate("Window", "Konto deaktiviert")};
        }
        return std::nullopt;
    }
    if (IsEnabledLeaverRow(tableRow)) {
        return RowMark{kEnabledLeaverTint, LeaverToolTip(tableRow)};
    }
    if (grid_ == Grid::kEmployees) {
        QString toolTip = QCoreApplication::translate("Window", "Kein Eintrag im Verzeichnis");
        if (HintedEntryOf(tableRow) != 0) {
            const NearMissText hint =
                DescribeNearMiss(*join_->NearMissesFound().Of(tableRow), *table_, lines_,
                                 HintWords::kUserLanguage, join_->Key().directory);
            toolTip += '\n' + QString::fromStdString(hint.lead) + DecodeForMessage(hint.logon) +
                       QString::fromStdString(hint.rest);
        }
        return RowMark{kUnmatchedTint, toolTip};
    }
    if (const int winningRow = join_->WinningRowOf(tableRow); winningRow != 0) {
        // The grids show no row numbers, but every editor shows line numbers; row 0 is the
        // header's line.
        QString toolTip = QCoreApplication::translate("Window", "Doppelt: Zeile %1 gilt")
                              .arg(lines_.LineOf(winningRow));
        if (table_ && winningRow < table_->RowCount()) {
            // Its display name is the export's first field.
            toolTip +=
                QCoreApplication::translate("Window", "\nEs gilt: %1 (%2)")
                    .arg(DecodeForMessage(table_->Cell(columns::kDirectoryLogon, winningRow)),
                         DecodeForMessage(table_->Cell(0, winningRow)));
        }
        return RowMark{kShadowedTint, toolTip};
    }
    // The rule the count of the line of counts takes, so the tint and the count agree.
    if (table_ && tableRow < table_->RowCount() &&
        IsEnabledUnclaimed(*table_, *join_, tableRow, status_)) {
        return RowMark{kActiveUnclaimedTint,
                       QCoreApplication::translate("Window", "Aktives Konto ohne Mitarbeiter")};
    }
    return RowMark{QColor(), QCoreApplication::translate("Window", "Kein Mitarbeiter")};
}

}  // namespace staffmerge
