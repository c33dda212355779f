#include "reconcile/nearmissfinder.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "layout/columns.h"
#include "reconcile/nearmissindex.h"

namespace staffmerge {
namespace {

// Names in flight at once, as in LogonIndex: their slots and rows are fetched side by side.
constexpr int kBatch = 32;

struct LeftOut {
    int row;
    int slot;
};

// Calls visit(row, hash) in row order for the rows from 1 below `rows` that `takes`, with the
// hash of their loose logon name (of column `column`) where it is not empty; each batch's slots
// are asked for before the first visit.
template <typename Takes, typename Visit>
void ForEachLooseName(const StringTable& table, int column, Relaxations relaxations,
                      const NearMissIndex& index, Takes&& takes, Visit&& visit) {
    std::string loose;
    std::array<int, kBatch> rows{};
    std::array<uint64_t, kBatch> hashes{};
    for (int first = 1; first < table.RowCount(); first += kBatch) {
        const int last = std::min(first + kBatch, table.RowCount());
        size_t count = 0;
        for (int row = first; row < last; ++row) {
            const std::string_view logon = table.Cell(column, row);
            if (logon.empty() || !takes(row)) {
                continue;
            }
            LooseLogon(logon, relaxations, loose);
            if (!loose.empty()) {
                rows[count] = row;
                hashes[count] = index.NameHash(loose);
                index.Prefetch(hashes[count]);
                ++count;
            }
        }
        for (size_t i = 0; i < count; ++i) {
            visit(rows[i], hashes[i]);
        }
    }
}

}  // namespace

NearMisses FindNearMisses(const StringTable& employees, const StringTable& directory,
                          const JoinResults& join, Relaxations given, const HashSeed& seed) {
    NearMisses misses;
    if (join.UnmatchedCount() == 0) {
        return misses;
    }
    // Employees whose names are the same under all relaxations share a slot, and so the entries
    // found for it.
    NearMissIndex index(join.UnmatchedCount(), seed);
    std::vector<LeftOut> leftOut;
    leftOut.reserve(static_cast<size_t>(join.UnmatchedCount()));
    ForEachLooseName(
        employees, join.Key().employee, join.Key().hints, index,
        [&](int row) { return join.IsUnmatched(row); },
        [&](int row, uint64_t hash) {
            leftOut.push_back({row, index.Add(hash)});
        });
    if (leftOut.empty()) {
        return misses;
    }
    // A duplicate that loses to an earlier entry could never be merged: passed over.
    ForEachLooseName(
        directory, join.Key().directory, join.Key().hints, index,
        [&](int row) { return join.WinningRowOf(row) == 0; },
        [&](int row, uint64_t hash) {
            if (const int slot = index.Find(hash); slot >= 0) {
                NearMissIndex::Slot& found = index.At(slot);
                found.firstEntry = found.entryCount == 0 ? row : found.firstEntry;
                ++found.entryCount;
            }
        });
    misses.Reserve(static_cast<int>(leftOut.size()));
    for (size_t first = 0; first < leftOut.size(); first += kBatch) {
        const size_t last = std::min(first + kBatch, leftOut.size());
        for (size_t i = first; i < last; ++i) {
            index.PrefetchSlot(leftOut[i].slot);
        }
        for (size_t i = first; i < last; ++i) {
            if (const int entry = index.At(leftOut[i].slot).firstEntry; entry != 0) {
                directory.PrefetchRow(entry);
            }
        }
        for (size_t i = first; i < last; ++i) {
            const NearMissIndex::Slot& found = index.At(leftOut[i].slot);
            if (found.entryCount == 0) {
                continue;
            }
            // Checked on the names themselves: two names of the same hash give no hint.
            const std::optional<Relaxations> relaxations = RelaxationsBetween(
                employees.Cell(join.Key().employee, leftOut[i].row),
                directory.Cell(join.Key().directory, found.firstEntry), given, join.Key().hints);
            if (relaxations) {
                misses.Add({leftOut[i].row, found.firstEntry, found.entryCount - 1, *relaxations});
            }
        }
    }
    return misses;
}

}  // namespace staffmerge
