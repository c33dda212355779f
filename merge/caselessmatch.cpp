#include "merge/caselessmatch.h"

#include <array>
#include <string>
#include <vector>

#include "layout/columns.h"
#include "merge/casefold.h"
#include "merge/loosekeyindex.h"

namespace staffmerge {
namespace {

// Names are folded and looked for this many at a time: while one's slot is fetched from memory,
// the others' are too, instead of waiting for each in turn (as the logon index does).
constexpr int kBatch = 32;

// Calls visit(row, folded, hash) for the rows from 1 of `table`'s column `column` whose name is
// not empty, in order, each batch's slots asked for before its first visit; a lookup's also the
// key each slot holds, a step at a time, as each fetch needs the one before it.
template <typename Visit>
void ForEachFoldedName(const StringTable& table, int column, const LooseKeyIndex& names,
                       bool lookup, Visit&& visit) {
    std::array<std::string, kBatch> folded;
    std::array<int, kBatch> rows{};
    std::array<uint64_t, kBatch> hashes{};
    for (int first = 1; first < table.RowCount(); first += kBatch) {
        const int last = std::min(first + kBatch, table.RowCount());
        size_t count = 0;
        for (int row = first; row < last; ++row) {
            std::string& name = folded[count];
            name.assign(table.Cell(column, row));
            if (name.empty()) {
                continue;
            }
            FoldCase(name);
            rows[count] = row;
            hashes[count] = names.HashOf(name);
            names.PrefetchSlot(hashes[count]);
            ++count;
        }
        if (lookup) {
            for (size_t i = 0; i < count; ++i) {
                names.PrefetchKeyEnd(hashes[i]);
            }
            for (size_t i = 0; i < count; ++i) {
                names.PrefetchKeyBytes(hashes[i]);
            }
        }
        for (size_t i = 0; i < count; ++i) {
            visit(rows[i], folded[i], hashes[i]);
        }
    }
}

}  // namespace

void MatchIgnoringCase(const StringTable& employees, const StringTable& directory,
                       JoinResults& results, const HashSeed& seed) {
    LooseKeyIndex names(seed);
    names.Reserve(directory.RowCount());
    // The first row of each folded name, by its number in `names`.
    std::vector<int> firstRows;
    ForEachFoldedName(directory, results.Key().directory, names, false,
                      [&](int row, const std::string& folded, uint64_t hash) {
                          const auto name = static_cast<size_t>(names.AddHashed(folded, hash));
                          if (name < firstRows.size()) {
                              results.RecordShadowed(row, firstRows[name]);
                          } else {
                              firstRows.push_back(row);
                          }
                      });
    ForEachFoldedName(employees, results.Key().employee, names, true,
                      [&](int row, const std::string& folded, uint64_t hash) {
                          if (const int name = names.FindHashed(folded, hash); name >= 0) {
                              results.RecordMatch(row, firstRows[static_cast<size_t>(name)]);
                          }
                      });
}

}  // namespace staffmerge
