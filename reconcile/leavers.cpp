/*
 * Works out, once per list, which employee rows count as gone and why, then counts those whose
 * merged account is still enabled. Leavers::Of looks up the two columns, settles how slash dates
 * are read, and stores one reason per row. The later questions go through Of(int) first, so a
 * date, a status or an enabled leaver is reported only for a row with a reason. IsEnabledLeaver
 * joins that answer with the entry from the join and the account's state.
 */
#include "reconcile/leavers.h"

#include <algorithm>

#include "layout/columns.h"
#include "layout/headerroles.h"
#include "reconcile/employmentstatus.h"
#include "texts/translated.h"
#include "texttools/textencoding.h"

namespace staffmerge {
namespace {

constexpr std::string_view kExitDateKey = "exitdate";
constexpr std::string_view kStatusKey = "status";

// Null when the list was not read by name, so a list in the fixed layout never yields an exit date
// or a status column.
const HeaderColumn* TakenColumn(const FileLayout& layout, std::string_view key) {
    const RoleColumn* found = layout.byName ? NamedRole(layout.roles, key) : nullptr;
    return found == nullptr ? nullptr : &found->taken;
}

std::string QuotedValue(std::string_view cell) {
    return WithArguments(Translated("Layout", "„%1“"), {Utf8ForDisplay(cell)});
}

// How the column's slash dates are to be read, from the values that can tell; nothing when they
// cannot tell, or tell both, which `notices` then says.
std::optional<SlashOrder> SlashOrderOfColumn(const StringTable& employees,
                                             const HeaderColumn& column,
                                             std::vector<std::string>& notices) {
    // The first cell of each kind, kept as the example a notice quotes. "05/01/2024" fills only
    // the first, "15/03/2024" also dayFirst, "3/15/2024" also monthFirst.
    std::string_view someSlashDate;
    std::string_view dayFirst;
    std::string_view monthFirst;
    for (int row = 1; row < employees.RowCount(); ++row) {
        const std::string_view cell = employees.Cell(columns::kExitDate, row);
        const std::optional<SlashDateParts> parts = SlashDatePartsOf(cell);
        if (!parts) {
            continue;
        }
        if (someSlashDate.empty()) {
            someSlashDate = cell;
        }
        if (parts->first > 12 && dayFirst.empty()) {
            dayFirst = cell;
        }
        if (parts->second > 12 && monthFirst.empty()) {
            monthFirst = cell;
        }
    }
    // The order then affects no cell, but one must be returned: without it the caller would stop
    // reading ISO and German dates too.
    if (someSlashDate.empty()) {
        return SlashOrder::kDayFirst;  // none to read
    }
    if (!dayFirst.empty() && monthFirst.empty()) {
        return SlashOrder::kDayFirst;
    }
    if (dayFirst.empty() && !monthFirst.empty()) {
        return SlashOrder::kMonthFirst;
    }
    // Here either both kinds were seen or neither, so an empty dayFirst means that monthFirst is
    // empty as well.
    notices.push_back(
        dayFirst.empty()
            ? WithArguments(
                  Translated("Leavers",
                             "%1: bei Daten wie %2 bleibt offen, ob der Tag oder der Monat vorn "
                             "steht; aus dieser Spalte wird kein Austrittsdatum genommen"),
                  {DescribedColumn(column), QuotedValue(someSlashDate)})
            : WithArguments(
                  Translated("Leavers",
                             "%1 hat Daten mit dem Tag vorn (%2) und mit dem Monat vorn "
                             "(%3); aus dieser Spalte wird kein Austrittsdatum genommen"),
                  {DescribedColumn(column), QuotedValue(dayFirst), QuotedValue(monthFirst)}));
    return std::nullopt;
}

}  // namespace

Leavers Leavers::Of(const StringTable& employees, const FileLayout& employeeList,
                    const LeaverRule& rule) {
    Leavers leavers;
    const HeaderColumn* exitDate = TakenColumn(employeeList, kExitDateKey);
    const HeaderColumn* status = TakenColumn(employeeList, kStatusKey);
    leavers.says_ = exitDate != nullptr || status != nullptr || rule.everyoneLeft;
    if (!leavers.says_) {
        return leavers;  // the fixed layout's list: not a look at any row
    }
    // Set before the loop below, because ExitDateOf reads the cells through the member, not the
    // parameter.
    leavers.employees_ = employees;
    leavers.everyoneLeft_ = rule.everyoneLeft;
    leavers.hasStatus_ = status != nullptr;
    if (exitDate != nullptr) {
        // Without an order readsExitDates_ stays false and ExitDateOf is empty for the whole
        // column, its ISO dates included; the status column still counts.
        if (const std::optional<SlashOrder> order =
                SlashOrderOfColumn(employees, *exitDate, leavers.notices_)) {
            leavers.readsExitDates_ = true;
            leavers.slashOrder_ = *order;
        }
    }
    // byRow_ stays empty here; Of(int) answers from the row count instead.
    if (rule.everyoneLeft) {
        return leavers;
    }
    // A negative row count would become a huge size. Row 0, the header, keeps kNotLeft because the
    // loop starts at 1.
    leavers.byRow_.assign(static_cast<size_t>(std::max(employees.RowCount(), 0)),
                          LeftBecause::kNotLeft);
    for (int row = 1; row < employees.RowCount(); ++row) {
        // With asOf "2026-12-31", an exit on "2026-12-30" counts and one on "2026-12-31" does not.
        // The test for empty is needed because an empty text sorts before any date. The exit date
        // is asked first, so it is the reason given when the status says so too.
        LeftBecause& because = leavers.byRow_[static_cast<size_t>(row)];
        // ISO dates compare as text.
        if (const std::string date = leavers.ExitDateOf(row); !date.empty() && date < rule.asOf) {
            because = LeftBecause::kExitDate;
        } else if (leavers.hasStatus_ &&
                   StatusSaysLeft(employees.Cell(columns::kEmploymentStatus, row))) {
            because = LeftBecause::kStatus;
        }
    }
    return leavers;
}

LeftBecause Leavers::Of(int employeeRow) const noexcept {
    if (employeeRow < 1) {
        return LeftBecause::kNotLeft;
    }
    // everyoneLeft_ is only set after employees_, so the table is there to ask.
    if (everyoneLeft_) {
        return employeeRow < employees_->RowCount() ? LeftBecause::kOnTheList
                                                    : LeftBecause::kNotLeft;
    }
    return static_cast<size_t>(employeeRow) < byRow_.size()
               ? byRow_[static_cast<size_t>(employeeRow)]
               : LeftBecause::kNotLeft;
}

std::string Leavers::ExitDateOf(int employeeRow) const {
    if (!readsExitDates_) {
        return {};
    }
    return IsoDateOf(employees_->Cell(columns::kExitDate, employeeRow), slashOrder_);
}

std::string Leavers::LeavingDateOf(int employeeRow) const {
    const LeftBecause because = Of(employeeRow);
    // A row gone by status alone may have an exit date still to come, which would mislead as its
    // leaving date. For a list of leavers the date is given even when it lies ahead, and is empty
    // when none can be read.
    return because == LeftBecause::kExitDate || because == LeftBecause::kOnTheList
               ? ExitDateOf(employeeRow)
               : std::string();
}

std::string_view Leavers::StatusOf(int employeeRow) const {
    if (!hasStatus_ || Of(employeeRow) == LeftBecause::kNotLeft) {
        return {};
    }
    return employees_->Cell(columns::kEmploymentStatus, employeeRow);
}

bool IsEnabledLeaver(const Leavers& leavers, const StringTable& directory,
                     const JoinResults& results, int employeeRow,
                     const AccountStatusColumns& status) {
    if (leavers.Of(employeeRow) == LeftBecause::kNotLeft) {
        return false;
    }
    // 0 stands for no entry, as row 0 is the header.
    const int entry = results.EntryOf(employeeRow);
    return entry != 0 && AccountStateOfRow(directory, entry, status) == AccountState::kEnabled;
}

std::optional<int> EnabledLeaverCount(const Leavers& leavers, const StringTable& directory,
                                      const JoinResults& results,
                                      const AccountStatusColumns& status) {
    if (!leavers.Says()) {
        return std::nullopt;
    }
    int count = 0;
    // When the columns cannot say enabled, the count is 0, not nothing: nothing is kept for lists
    // that do not speak of leavers.
    if (status.SaysEnabled()) {
        for (int row = 1; row <= results.EmployeeCount(); ++row) {
            count += IsEnabledLeaver(leavers, directory, results, row, status);
        }
    }
    return count;
}

}  // namespace staffmerge
