#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string_view>

#include "layout/columns.h"
#include "memory/podarray.h"
#include "merge/hashseed.h"
#include "merge/joinresults.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// Finds a directory row by its logon name in constant time. It keeps each logon name's first row
// from row 1 on, so the entry nearest the top wins, as a scan from the top would find it. An
// empty logon name is never found: it names nobody.
class LogonIndex {
public:
    // The table must outlive the index and stay unchanged while it is used. Every row that loses
    // to an earlier row with the same logon name is recorded in `results`, when given, as the
    // index meets it. Once `stop` asks, no further block of rows is added: a caller that passes
    // a token must not use the index when it was asked. The seed of its hashes changes where it
    // keeps the names, never what it finds.
    // It keeps the names of column `column`, compared byte for byte, or with `ignoringCase` as
    // FoldCase makes them: the names themselves are kept, never folded copies of them.
    explicit LogonIndex(const StringTable& directory, JoinResults* results = nullptr,
                        const std::stop_token& stop = {}, const HashSeed& seed = ProcessHashSeed(),
                        int column = columns::kDirectoryLogon, bool ignoringCase = false);

    // The row, or 0 when no row from 1 on has this logon name.
    [[nodiscard]] int FirstRowOf(std::string_view logon) const;

    // Calls visit(employeeRow, directoryRow) for every employee row from 1 below the row count,
    // in order, with the directory row FirstRowOf finds for its logon name, or 0. The rows are
    // looked up in batches: while one name's slot or directory row is fetched from memory, the
    // others' are too, instead of waiting for each in turn. Once `stop` asks, no further block of
    // rows is visited.
    template <typename Visit>
    void ForEachMatch(const StringTable& employees, int logonColumn, Visit&& visit,
                      const std::stop_token& stop = {}) const {
        int matches[kBatch];
        ForEachBatch(employees.RowCount(), stop, [&](int first, int count) {
            MatchBatch(employees, logonColumn, first, std::span(matches, count));
            for (int i = 0; i < count; ++i) {
                visit(first + i, matches[i]);
            }
        });
    }

private:
    // Lookups in flight at once. A guess, not a measured best: enough names that their slots and
    // rows are fetched side by side (a core keeps some ten to twenty misses to memory open), few
    // enough that a batch's slots and rows stay in the first-level cache until they are used.
    // With it, the join took 15 to 20% of a merge at capacity (docs/benchmarks.md); other sizes
    // were not timed.
    static constexpr int kBatch = 32;
    // Rows between two looks at the stop token: few enough that a join no longer wanted ends
    // soon (a table at capacity has 64 blocks), many enough that the look costs nothing beside
    // the lookups. Whole batches, so that only a table's last batch is part-filled.
    static constexpr int kBlock = 512 * kBatch;

    // Calls batch(first, count) for the rows from 1 below `rowCount`, kBatch at a time and in
    // order; once `stop` asks, for no further block of rows.
    template <typename Batch>
    static void ForEachBatch(int rowCount, const std::stop_token& stop, Batch&& batch) {
        for (int block = 1; block < rowCount; block += kBlock) {
            if (stop.stop_requested()) {
                return;
            }
            const int blockEnd = block + std::min(kBlock, rowCount - block);
            for (int first = block; first < blockEnd; first += kBatch) {
                batch(first, std::min(kBatch, blockEnd - first));
            }
        }
    }

    // The directory rows of employee rows first, first + 1, ... for every slot of `matches`.
    void MatchBatch(const StringTable& employees, int logonColumn, int first,
                    std::span<int> matches) const;
    [[nodiscard]] std::string_view LogonAt(int row) const;
    // The name's hash, and whether two names are the same, under the index's comparison.
    [[nodiscard]] uint64_t HashOf(std::string_view logon) const;
    [[nodiscard]] bool Same(std::string_view a, std::string_view b) const;
    [[nodiscard]] int Find(std::string_view logon, uint64_t hash) const;
    // Unless an earlier row has the name already: returns that row then, else 0.
    int Add(std::string_view logon, uint64_t hash, int row);
    // Fills `hashes` and asks for each name's first slot ahead of use.
    void HashAndPrefetchSlots(std::span<const std::string_view> logons, uint64_t* hashes) const;
    // The row the name's first slot points to if its hash fits, else 0: a guess to prefetch.
    [[nodiscard]] int Candidate(uint64_t hash) const;

    const StringTable& directory_;
    int column_;
    bool ignoringCase_;
    HashSeed seed_;
    // Open addressing: each slot holds a row and the upper half of its name's hash, 0 when free.
    PodArray<uint64_t> slots_;
    uint64_t mask_ = 0;
};

}  // namespace staffmerge
