#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "merge/keycolumns.h"
#include "merge/nearmisses.h"

namespace staffmerge {

// What the join found: the directory row each employee row is merged with, if any, and for the
// people who reconcile the two lists, which employee rows it left out, which directory rows
// nobody took, and which directory rows lost to an earlier row with the same logon name. Rows
// are table rows; row 0, the header, is never merged, claimed or shadowed.
class JoinResults {
public:
    // No rows at all: nothing to report.
    JoinResults() = default;
    // For tables of these row counts, row 0 included: every employee unmatched, every directory
    // row unclaimed, none shadowed, until the join records otherwise.
    JoinResults(int employeeRows, int directoryRows, KeyColumns key = {});

    // The columns the join compared.
    [[nodiscard]] const KeyColumns& Key() const noexcept { return key_; }

    // Employee row `employeeRow` was merged with directory row `directoryRow` (not 0).
    void RecordMatch(int employeeRow, int directoryRow) {
        entryOf_[static_cast<size_t>(employeeRow)] = directoryRow;
        ++mergedCount_;
        // The directory row lies anywhere; a bit of it is found in the processor's cache, where
        // a byte would mostly not be. The claimed rows are counted when the count is asked for.
        const auto row = static_cast<size_t>(directoryRow);
        claimed_[row / 64] |= uint64_t{1} << (row % 64);
    }
    // Directory row `row` has the same logon name as the earlier `winningRow`, which counts
    // instead. Rows are recorded in ascending order.
    void RecordShadowed(int row, int winningRow);

    // Whether these are the results for tables of these row counts, row 0 included.
    [[nodiscard]] bool IsForRowCounts(int employeeRows, int directoryRows) const noexcept {
        return entryOf_.size() == static_cast<size_t>(std::max(employeeRows, 0)) &&
               directoryRows_ == std::max(directoryRows, 0);
    }

    // Employee rows from row 1.
    [[nodiscard]] int EmployeeCount() const noexcept { return RowsBelowHeader(entryOf_); }
    [[nodiscard]] int MergedCount() const noexcept { return mergedCount_; }
    [[nodiscard]] int UnmatchedCount() const noexcept { return EmployeeCount() - mergedCount_; }
    // Directory rows from row 1.
    [[nodiscard]] int DirectoryCount() const noexcept { return std::max(directoryRows_ - 1, 0); }
    // Counts them: one look at every directory row's bit.
    [[nodiscard]] int UnclaimedCount() const noexcept;
    [[nodiscard]] int ShadowedCount() const noexcept { return static_cast<int>(shadowed_.size()); }

    // The directory row the employee row is merged with, or 0 when none or outside the table.
    [[nodiscard]] int EntryOf(int employeeRow) const noexcept {
        return IsBelowHeader(entryOf_, employeeRow) ? entryOf_[static_cast<size_t>(employeeRow)]
                                                    : 0;
    }
    // No directory row has the employee's logon name. False for row 0 and rows outside the table.
    [[nodiscard]] bool IsUnmatched(int employeeRow) const;
    // No employee was merged with the directory row. False for row 0 and rows outside the table.
    [[nodiscard]] bool IsUnclaimed(int directoryRow) const;
    // The earlier row with the same logon name that wins over this one, or 0 when the
    // row is no shadowed duplicate.
    [[nodiscard]] int WinningRowOf(int directoryRow) const;

    // Hints at why employees were left out: directory entries with the logon name written
    // otherwise. None unless the join was asked to look for them.
    void RecordNearMisses(NearMisses nearMisses) { nearMisses_ = std::move(nearMisses); }
    [[nodiscard]] const NearMisses& NearMissesFound() const noexcept { return nearMisses_; }

private:
    KeyColumns key_;
    struct Shadowed {
        int row;
        int winningRow;
    };

    [[nodiscard]] static int RowsBelowHeader(const std::vector<int>& rows) noexcept {
        return rows.empty() ? 0 : static_cast<int>(rows.size()) - 1;
    }
    [[nodiscard]] static bool IsBelowHeader(const std::vector<int>& rows, int row) noexcept {
        return row >= 1 && static_cast<size_t>(row) < rows.size();
    }

    // The directory row of each employee row, 0 for none.
    std::vector<int> entryOf_;
    // One bit per directory row: they are claimed in any order, and a million bits (128 KiB) stay
    // in the processor's cache where a million bytes would not.
    std::vector<uint64_t> claimed_;
    int directoryRows_ = 0;
    int mergedCount_ = 0;
    // Few in any real export, so a list in row order rather than a number for every row.
    std::vector<Shadowed> shadowed_;
    NearMisses nearMisses_;
};

}  // namespace staffmerge
