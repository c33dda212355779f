#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "merge/hashseed.h"

namespace staffmerge {

// One step of mixing: the first multiplier of SplitMix64's finaliser (Stafford's "Mix13", the one
// that Java's SplittableRandom uses), with shifts of this code's own choosing rather than
// SplitMix64's; one multiply per eight bytes instead of its two.
inline uint64_t MixHashBits(uint64_t h) {
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9u;
    h ^= h >> 29;
    return h;
}

// Not std::hash: what it computes differs from one standard library to the next (one of them
// walks a string a byte at a time), and nothing promises that both its low bits, which pick the
// slot by a mask, and its high bits, kept beside the row as a tag, are well mixed. This one takes
// eight bytes a step, mixes all 64 bits and is the same everywhere for one seed.
// The seed's start goes in with the length before the first byte, so every step after it mixes a
// state no file can know; its end is added before a last mix, so the final eight bytes reach
// every bit. Under kFixedHashSeed it is the function the indexes had before they took a seed.
inline uint64_t HashBytes(std::string_view bytes, const HashSeed& seed) {
    uint64_t h = seed.start ^ bytes.size();
    const char* at = bytes.data();
    size_t left = bytes.size();
    for (; left >= 8; at += 8, left -= 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        h = MixHashBits(h ^ word);
    }
    if (left > 0) {
        uint64_t word = 0;
        std::memcpy(&word, at, left);
        h = MixHashBits(h ^ word);
    }
    return MixHashBits(h + seed.end);
}

}  // namespace staffmerge
