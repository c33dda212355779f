#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/filelayout.h"
#include "merge/joinresults.h"
#include "reconcile/accountstatus.h"
#include "reconcile/calendardate.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// When an employee counts as gone.
struct LeaverRule {
    // An ISO date ("2026-12-31"): an exit date before it has passed. Today, unless the user
    // gives another day.
    std::string asOf;
    // The list is one of leavers, as HR sends it: everyone on it has left, whatever it says.
    bool everyoneLeft = false;
};

// Why an employee row counts as gone.
enum class LeftBecause : uint8_t { kNotLeft, kExitDate, kStatus, kOnTheList };

// Which employees of a list read by name have left: those whose exit date lies before the rule's
// day or whose employment status says so (StatusSaysLeft), or everyone, when the rule says so.
// Dates are read as the account status reads them; dates with slashes ("05/01/2024") are read in
// the order the column's own values show: a first part above 12 is a day, a second above 12 a
// day. A column whose slash dates show neither, or both, gives no exit date at all, and that is
// said: nobody leaves on a guess. A list in the fixed layout has neither column, and costs
// nothing.
class Leavers {
public:
    // Nobody has left, and nothing is said.
    Leavers() = default;

    [[nodiscard]] static Leavers Of(const StringTable& employees, const FileLayout& employeeList,
                                    const LeaverRule& rule);

    // Whether there is anything to say of leavers: the list has an exit date or a status column,
    // or everyone on it has left.
    [[nodiscard]] bool Says() const noexcept { return says_; }
    // False for row 0 and rows outside the table.
    [[nodiscard]] LeftBecause Of(int employeeRow) const noexcept;
    // The exit date that says the row has left, as an ISO date: its exit date, unless only its
    // status says so.
    [[nodiscard]] std::string LeavingDateOf(int employeeRow) const;
    // The row's employment status as the list writes it.
    [[nodiscard]] std::string_view StatusOf(int employeeRow) const;
    // What the user should know of how the exit dates were read, one line each.
    [[nodiscard]] const std::vector<std::string>& Notices() const noexcept { return notices_; }

private:
    [[nodiscard]] std::string ExitDateOf(int employeeRow) const;

    bool says_ = false;
    bool everyoneLeft_ = false;
    // Empty when the column gives no dates.
    bool readsExitDates_ = false;
    SlashOrder slashOrder_ = SlashOrder::kDayFirst;
    bool hasStatus_ = false;
    std::optional<StringTable> employees_;
    // By table row; empty when everyone has left.
    std::vector<LeftBecause> byRow_;
    std::vector<std::string> notices_;
};

// Whether employee row `employeeRow` has left and is merged with a directory entry whose account
// `status` says is enabled: a leaver who can still sign in.
[[nodiscard]] bool IsEnabledLeaver(const Leavers& leavers, const StringTable& directory,
                                   const JoinResults& results, int employeeRow,
                                   const AccountStatusColumns& status);

// How many employee rows are enabled leavers (IsEnabledLeaver); nothing when there is nothing to
// say of leavers.
[[nodiscard]] std::optional<int> EnabledLeaverCount(const Leavers& leavers,
                                                    const StringTable& directory,
                                                    const JoinResults& results,
                                                    const AccountStatusColumns& status);

}  // namespace staffmerge
