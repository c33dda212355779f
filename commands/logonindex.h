#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include "memory/podarray.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// Finds a directory row by its logon name in constant time. It keeps each logon name's first row
// from row 1 on, so the entry nearest the top wins, as a scan from the top would find it. An
// empty logon name is never found: it names nobody.
class LogonIndex {
public:
    // The table must outlive the index and stay unchanged while it is used.
    explicit LogonIndex(const StringTable& directory);

    // The row, or 0 when no row from 1 on has this logon name.
    [[nodiscard]] int FirstRowOf(std::string_view logon) const;

    // FirstRowOf for up to kBatch names at once: while one name's slot or directory row is
    // fetched from memory, the others' are too, instead of waiting for each in turn.
    static constexpr size_t kBatch = 32;
    void FirstRowsOf(std::span<const std::string_view> logons, std::span<int> rows) const;

private:
    [[nodiscard]] std::string_view LogonAt(int row) const;
    [[nodiscard]] int Find(std::string_view logon, uint64_t hash) const;
    // Unless an earlier row has the name already.
    void Add(std::string_view logon, uint64_t hash, int row);
    // Fills `hashes` and asks for each name's first slot ahead of use.
    void HashAndPrefetchSlots(std::span<const std::string_view> logons, uint64_t* hashes) const;
    // The row the name's first slot points to if its hash fits, else 0: a guess to prefetch.
    [[nodiscard]] int Candidate(uint64_t hash) const;

    const StringTable& directory_;
    // Open addressing: each slot holds a row and the upper half of its name's hash, 0 when free.
    PodArray<uint64_t> slots_;
    uint64_t mask_ = 0;
};

[[nodiscard]] uint64_t HashBytes(std::string_view bytes);

}  // namespace staffmerge
