/*
 * Keeps hashes in a power-of-two table probed linearly; it never grows, so no more distinct hashes
 * may be added than the constructor made room for.
 */
#include "reconcile/nearmissindex.h"

#include <bit>

#include "merge/hashbytes.h"

namespace staffmerge {

// For 10 names, 15 + 16 = 31 rounds up to 32 slots; slots_ must be initialised before mask_, which
// reads its size.
NearMissIndex::NearMissIndex(int names, const HashSeed& seed)
    : slots_(std::bit_ceil(3 * static_cast<size_t>(names < 0 ? 0 : names) / 2 + 16)),
      mask_(slots_.size() - 1),
      seed_(seed) {}

uint64_t NearMissIndex::NameHash(std::string_view name) const {
    const uint64_t hash = HashBytes(name, seed_);
    return hash == 0 ? 1 : hash;
}

int NearMissIndex::Add(uint64_t hash) {
    for (uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
        Slot& at = slots_[slot];
        if (at.hash == 0) {
            at.hash = hash;
        }
        if (at.hash == hash) {
            return static_cast<int>(slot);
        }
    }
}

int NearMissIndex::Find(uint64_t hash) const {
    for (uint64_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
        const Slot& at = slots_[slot];
        if (at.hash == hash) {
            return static_cast<int>(slot);
        }
        // A free slot ends the search: Add would have taken it for this hash.
        if (at.hash == 0) {
            return -1;
        }
    }
}

}  // namespace staffmerge
