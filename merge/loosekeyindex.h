#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "merge/hashbytes.h"
#include "merge/hashseed.h"

namespace staffmerge {

// A set of byte strings, each given a number by the order it came in: 0, 1, 2, ... The keys are
// kept end to end in one buffer, so a million of them cost two allocations that grow, not a
// million.
class LooseKeyIndex {
public:
    // The seed of its hashes changes where it keeps the keys, never their numbers.
    explicit LooseKeyIndex(const HashSeed& seed = ProcessHashSeed()) : seed_(seed) {}

    // Room for this many keys without growing on the way.
    void Reserve(int keys);
    // The key's number, added as the next one unless it is there already.
    int Add(std::string_view key);
    // The key's number, or -1 when it is not there.
    [[nodiscard]] int Find(std::string_view key) const;

    // The same in steps, for a caller that has many keys at once: each key's hash, then a fetch of
    // its slot from memory ahead of the others', then Add or Find with that hash, the slot
    // already in the cache.
    [[nodiscard]] uint64_t HashOf(std::string_view key) const { return HashBytes(key, seed_); }
    void PrefetchSlot(uint64_t hash) const {
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }
    // Once the slot is fetched: where the key it holds ends, and then its bytes.
    void PrefetchKeyEnd(uint64_t hash) const;
    void PrefetchKeyBytes(uint64_t hash) const;
    int AddHashed(std::string_view key, uint64_t hash);
    [[nodiscard]] int FindHashed(std::string_view key, uint64_t hash) const;
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(ends_.size()); }

private:
    [[nodiscard]] std::string_view KeyAt(int number) const;
    // The slot that holds the key, or the free slot where it would go.
    [[nodiscard]] size_t SlotOf(std::string_view key, uint64_t hash) const;
    void Rehash(size_t slotCount);

    HashSeed seed_;
    std::string bytes_;
    // Where each key ends in bytes_; it starts where the one before it ends.
    std::vector<size_t> ends_;
    // Open addressing: the number plus 1 and the upper half of the key's hash, 0 when free.
    std::vector<uint64_t> slots_ = std::vector<uint64_t>(16);
};

}  // namespace staffmerge
