#include "merge/logonindex.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "layout/columns.h"
#include "merge/casefold.h"
#include "merge/hashbytes.h"

namespace staffmerge {
namespace {

constexpr uint64_t kRowBits = 0xffffffffu;

// Names of this many bytes at most are folded on the stack; longer ones, which no directory has,
// in a copy.
constexpr size_t kFoldedOnTheStack = 256;

constexpr uint64_t kEachByte = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x80 * kEachByte;

// Eight bytes at a time: none may be 0x80 or above (no byte carries into the next then).
uint64_t WithSmallAsciiLetters(uint64_t word) {
    const uint64_t fromA = word + (0x80 - 'A') * kEachByte;  // high bit: the byte is 'A' or above
    const uint64_t pastZ = word + (0x80 - 'Z' - 1) * kEachByte;  // high bit: above 'Z'
    return word | ((fromA & ~pastZ & kHighBits) >> 2);           // 0x20 added to 'A' to 'Z'
}

// The eight bytes of `text` from `at`, zeros past its end.
uint64_t WordAt(std::string_view text, size_t at) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, std::min<size_t>(8, text.size() - at));
    return word;
}

}  // namespace

uint64_t LogonIndex::HashOf(std::string_view logon) const {
    if (!ignoringCase_) {
        return HashBytes(logon, seed_);
    }
    // Nearly every name is ASCII, whose folding is its small letters: no copy for those.
    if (logon.size() <= kFoldedOnTheStack) {
        char folded[kFoldedOnTheStack + 8];
        bool ascii = true;
        for (size_t at = 0; at < logon.size() && ascii; at += 8) {
            const uint64_t word = WordAt(logon, at);
            ascii = (word & kHighBits) == 0;
            const uint64_t small = WithSmallAsciiLetters(word);
            std::memcpy(folded + at, &small, 8);
        }
        if (ascii) {
            return HashBytes(std::string_view(folded, logon.size()), seed_);
        }
    }
    std::string folded(logon);
    FoldCase(folded);
    return HashBytes(folded, seed_);
}

bool LogonIndex::Same(std::string_view a, std::string_view b) const {
    if (!ignoringCase_) {
        return a == b;
    }
    // Folding keeps every letter's length.
    if (a.size() != b.size()) {
        return false;
    }
    bool ascii = true;
    for (size_t at = 0; at < a.size() && ascii; at += 8) {
        const uint64_t wordA = WordAt(a, at);
        const uint64_t wordB = WordAt(b, at);
        ascii = ((wordA | wordB) & kHighBits) == 0;
        if (ascii && WithSmallAsciiLetters(wordA) != WithSmallAsciiLetters(wordB)) {
            return false;
        }
    }
    if (ascii) {
        return true;
    }
    std::string foldedA(a);
    std::string foldedB(b);
    FoldCase(foldedA);
    FoldCase(foldedB);
    return foldedA == foldedB;
}

LogonIndex::LogonIndex(const StringTable& directory, JoinResults* results,
                       const std::stop_token& stop, const HashSeed& seed, int column,
                       bool ignoringCase)
    : directory_(directory), column_(column), ignoringCase_(ignoringCase), seed_(seed) {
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
        if ((entry & ~kRowBits) == tag && Same(LogonAt(earlier), logon)) {
            return earlier;  // an earlier row has this name already and keeps it
        }
    }
}

int LogonIndex::FirstRowOf(std::string_view logon) const {
    return logon.empty() ? 0 : Find(logon, HashOf(logon));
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
        hashes[i] = HashOf(logons[i]);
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
            if (Same(LogonAt(row), logon)) {
                return row;
            }
        }
    }
}

std::string_view LogonIndex::LogonAt(int row) const {
    return directory_.Cell(column_, row);
}

}  // namespace staffmerge
