#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "merge/hashseed.h"

namespace staffmerge {

// The left-out employees' loose logon names (LooseLogon under all relaxations), each by its
// 64-bit hash alone, with the directory entries found for it: the first one and how many. Slots
// are looked up in batches whose slots were asked for ahead (Prefetch), so that a million names
// wait for memory side by side rather than one after another, as LogonIndex does.
//
// Two names with the same hash count as one: for a million names against a million entries that
// happens about once in twenty million runs, and under a seed no file knows (HashSeed), never
// because someone chose names that collide. A hint is checked against the names themselves
// before it is given (RelaxationsBetween), so such a pair gives no wrong hint, at worst a count
// one too high or, if it was found first, no hint.
class NearMissIndex {
public:
    struct Slot {
        uint64_t hash = 0;  // 0: free; no name's hash is 0 (NameHash)
        int firstEntry = 0;
        int entryCount = 0;
    };

    // Room for `names` names, the slots at most two thirds full: a search ends after a few
    // probes, and the slots of a million names take 32 MiB, not 64.
    explicit NearMissIndex(int names, const HashSeed& seed = ProcessHashSeed());

    // The hash a name is kept by: HashBytes under the index's seed, never 0.
    [[nodiscard]] uint64_t NameHash(std::string_view name) const;
    // Asks for the slot a search for the hash starts at.
    void Prefetch(uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
    // The slot of the hash, taken if it was free.
    [[nodiscard]] int Add(uint64_t hash);
    // The slot of the hash, or -1 when no name has it.
    [[nodiscard]] int Find(uint64_t hash) const;
    [[nodiscard]] Slot& At(int slot) { return slots_[static_cast<size_t>(slot)]; }
    [[nodiscard]] const Slot& At(int slot) const { return slots_[static_cast<size_t>(slot)]; }
    void PrefetchSlot(int slot) const { __builtin_prefetch(&slots_[static_cast<size_t>(slot)]); }

private:
    std::vector<Slot> slots_;
    uint64_t mask_;
    HashSeed seed_;
};

}  // namespace staffmerge
