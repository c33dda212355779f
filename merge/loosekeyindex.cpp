#include "merge/loosekeyindex.h"

#include <bit>

namespace staffmerge {
namespace {

constexpr uint64_t kNumberBits = 0xffffffffu;

}  // namespace

std::string_view LooseKeyIndex::KeyAt(int number) const {
    const auto at = static_cast<size_t>(number);
    const size_t begin = at == 0 ? 0 : ends_[at - 1];
    return std::string_view(bytes_).substr(begin, ends_[at] - begin);
}

size_t LooseKeyIndex::SlotOf(std::string_view key, uint64_t hash) const {
    const uint64_t tag = hash & ~kNumberBits;
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint64_t entry = slots_[slot];
        if (entry == 0 || ((entry & ~kNumberBits) == tag &&
                           KeyAt(static_cast<int>((entry & kNumberBits) - 1)) == key)) {
            return slot;
        }
    }
}

void LooseKeyIndex::PrefetchKeyEnd(uint64_t hash) const {
    if (const uint64_t entry = slots_[hash & (slots_.size() - 1)]; entry != 0) {
        const size_t number = (entry & kNumberBits) - 1;
        __builtin_prefetch(&ends_[number == 0 ? 0 : number - 1]);
    }
}

void LooseKeyIndex::PrefetchKeyBytes(uint64_t hash) const {
    if (const uint64_t entry = slots_[hash & (slots_.size() - 1)]; entry != 0) {
        const size_t number = (entry & kNumberBits) - 1;
        __builtin_prefetch(bytes_.data() + (number == 0 ? 0 : ends_[number - 1]));
    }
}

int LooseKeyIndex::Add(std::string_view key) {
    return AddHashed(key, HashBytes(key, seed_));
}

int LooseKeyIndex::AddHashed(std::string_view key, uint64_t hash) {
    // At most half full, so a search ends after a probe or two.
    if (2 * (ends_.size() + 1) > slots_.size()) {
        Rehash(slots_.size() * 2);
    }
    const size_t slot = SlotOf(key, hash);
    if (slots_[slot] != 0) {
        return static_cast<int>((slots_[slot] & kNumberBits) - 1);
    }
    bytes_.append(key);
    ends_.push_back(bytes_.size());
    slots_[slot] = (hash & ~kNumberBits) | ends_.size();
    return Count() - 1;
}

int LooseKeyIndex::Find(std::string_view key) const {
    return FindHashed(key, HashBytes(key, seed_));
}

int LooseKeyIndex::FindHashed(std::string_view key, uint64_t hash) const {
    const uint64_t entry = slots_[SlotOf(key, hash)];
    return entry == 0 ? -1 : static_cast<int>((entry & kNumberBits) - 1);
}

void LooseKeyIndex::Reserve(int keys) {
    const size_t slotCount = std::bit_ceil(2 * static_cast<size_t>(keys) + 16);
    if (slotCount > slots_.size()) {
        Rehash(slotCount);
    }
    ends_.reserve(static_cast<size_t>(keys));
}

void LooseKeyIndex::Rehash(size_t slotCount) {
    slots_.assign(slotCount, 0);
    const size_t mask = slots_.size() - 1;
    for (int number = 0; number < Count(); ++number) {
        const uint64_t hash = HashBytes(KeyAt(number), seed_);
        size_t slot = hash & mask;
        while (slots_[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = (hash & ~kNumberBits) | (static_cast<uint64_t>(number) + 1);
    }
}

}  // namespace staffmerge
