#include "merge/logonindex.h"

#include <algorithm>
#include <bit>

#include "layout/columns.h"
#include "merge/hashbytes.h"

namespace staffmerge {
namespace {

constexpr uint64_t kRowBits = 0xffffffffu;

}  // namespace

LogonIndex::LogonIndex(const StringTable& directory, JoinResults* results,
                       const std::stop_token& stop, const HashSeed& seed, int column)
    : directory_(directory), column_(column), seed_(seed) {
    const int rows = directory.RowCount();
    // At most half full, so a search ends after a probe or two.
    const uint64_t capacity = std::bit_ceil(static_cast<uint64_t>(rows) * 2 + 16);
    slots_.Assign(capacity, 0);
    mask_ = capacity - 1;
    // Rows go in batches, their slots fetched from memory together, but are added in row order.
    std::string_view logons[kBatch];
    uint64_t hashes[kBatch];
    ForEachBatch(rows, stop, [&](int first, int batchRows) {
        const size_t count = static_cast<size_t>(batchRows);
        for (size_t i = 0; i < count; ++i) {
            logons[i] = LogonAt(first + static_cast<int>(i));
        }
        HashAndPrefetchSlots(std::span(logons, count), hashes);
        for (size_t i = 0; i < count; ++i) {
            if (logons[i].empty()) {
                continue;
            }
            const int row = first + static_cast<int>(i);
            const int winningRow = Add(logons[i], hashes[i], row);
            if (winningRow != 0 && results != nullptr) {
                results->RecordShadowed(row, winningRow);
            }
        }
    });
}

int LogonIndex::Add(std::string_view logon, uint64_t hash, int row) {
    const uint64_t tag = hash & ~kRowBits;
    for (uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
        const uint64_t entry = slots_[slot];
        if (entry == 0) {
            slots_.Set(slot, tag | static_cast<uint64_t>(row));
            return 0;
        }
        const int earlier = static_cast<int>(entry & kRowBits);
        if ((entry & ~kRowBits) == tag && LogonAt(earlier) == logon) {
            return earlier;  // an earlier row has this name already and keeps it
        }
    }
}

int LogonIndex::FirstRowOf(std::string_view logon) const {
    return logon.empty() ? 0 : Find(logon, HashBytes(logon, seed_));
}

void LogonIndex::MatchBatch(const StringTable& employees, int logonColumn, int first,
                            std::span<int> matches) const {
    std::string_view logons[kBatch];
    uint64_t hashes[kBatch];
    const size_t count = matches.size();
    for (size_t i = 0; i < count; ++i) {
        logons[i] = employees.Cell(logonColumn, first + static_cast<int>(i));
    }
    HashAndPrefetchSlots(std::span(logons, count), hashes);
    for (size_t i = 0; i < count; ++i) {
        matches[i] = logons[i].empty() ? 0 : Candidate(hashes[i]);
        if (matches[i] != 0) {
            directory_.PrefetchRow(matches[i]);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (matches[i] != 0) {
            __builtin_prefetch(LogonAt(matches[i]).data());
        }
    }
    for (size_t i = 0; i < count; ++i) {
        matches[i] = logons[i].empty() ? 0 : Find(logons[i], hashes[i]);
    }
}

void LogonIndex::HashAndPrefetchSlots(std::span<const std::string_view> logons,
                                      uint64_t* hashes) const {
    for (size_t i = 0; i < logons.size(); ++i) {
        hashes[i] = HashBytes(logons[i], seed_);
        __builtin_prefetch(slots_.AddressOf(hashes[i] & mask_));
    }
}

int LogonIndex::Candidate(uint64_t hash) const {
    const uint64_t entry = slots_[hash & mask_];
    return entry != 0 && (entry & ~kRowBits) == (hash & ~kRowBits)
               ? static_cast<int>(entry & kRowBits)
               : 0;
}

int LogonIndex::Find(std::string_view logon, uint64_t hash) const {
    const uint64_t tag = hash & ~kRowBits;
    for (uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
        const uint64_t entry = slots_[slot];
        if (entry == 0) {
            return 0;
        }
        if ((entry & ~kRowBits) == tag) {
            const int row = static_cast<int>(entry & kRowBits);
            if (LogonAt(row) == logon) {
                return row;
            }
        }
    }
}

std::string_view LogonIndex::LogonAt(int row) const {
    return directory_.Cell(column_, row);
}

}  // namespace staffmerge
