#include "merge/nearmissfinder.h"

#include <string>
#include <vector>

#include "layout/columns.h"
#include "merge/loosekeyindex.h"

namespace staffmerge {

NearMisses FindNearMisses(const StringTable& employees, const StringTable& directory,
                          const JoinResults& join, Relaxations given) {
    NearMisses misses;
    if (join.UnmatchedCount() == 0) {
        return misses;
    }
    // Employees whose names are the same under all relaxations share one key and so the same
    // entries; each key counts its entries and keeps the first.
    struct Entries {
        int first = 0;
        int count = 0;
    };
    struct LeftOut {
        int row;
        int key;
    };
    LooseKeyIndex keys;
    keys.Reserve(join.UnmatchedCount());
    std::vector<LeftOut> leftOut;
    leftOut.reserve(static_cast<size_t>(join.UnmatchedCount()));
    std::string loose;
    for (int row = 1; row < employees.RowCount(); ++row) {
        if (!join.IsUnmatched(row)) {
            continue;
        }
        LooseLogon(employees.Cell(columns::kLogon, row), kAllRelaxed, loose);
        if (!loose.empty()) {
            leftOut.push_back({row, keys.Add(loose)});
        }
    }
    if (leftOut.empty()) {
        return misses;
    }
    std::vector<Entries> entries(static_cast<size_t>(keys.Count()));
    for (int row = 1; row < directory.RowCount(); ++row) {
        const std::string_view logon = directory.Cell(columns::kDirectoryLogon, row);
        if (logon.empty() || join.WinningRowOf(row) != 0) {
            continue;
        }
        LooseLogon(logon, kAllRelaxed, loose);
        if (const int key = loose.empty() ? -1 : keys.Find(loose); key >= 0) {
            Entries& found = entries[static_cast<size_t>(key)];
            found.first = found.count == 0 ? row : found.first;
            ++found.count;
        }
    }
    for (const LeftOut& employee : leftOut) {
        const Entries& found = entries[static_cast<size_t>(employee.key)];
        if (found.count == 0) {
            continue;
        }
        // The keys are the same, so all relaxations at least make the names the same.
        const Relaxations relaxations =
            RelaxationsBetween(employees.Cell(columns::kLogon, employee.row),
                               directory.Cell(columns::kDirectoryLogon, found.first), given)
                .value_or(kAllRelaxed & ~given);
        misses.Add({employee.row, found.first, found.count - 1, relaxations});
    }
    return misses;
}

}  // namespace staffmerge
