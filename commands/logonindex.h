#pragma once

#include <cstdint>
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

private:
    [[nodiscard]] std::string_view LogonAt(int row) const;

    const StringTable& directory_;
    // Open addressing: each slot holds a row and the upper half of its name's hash, 0 when free.
    PodArray<uint64_t> slots_;
    uint64_t mask_ = 0;
};

[[nodiscard]] uint64_t HashBytes(std::string_view bytes);

}  // namespace staffmerge
