#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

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
// eight bytes a step, mixes all 64 bits and is the same everywhere.
// The start is 2^64 divided by the golden ratio (SplitMix64's step, Knuth's multiplicative
// hashing constant), any well-mixed odd number would do; the end adds SplitMix64's second
// multiplier before a last mix, so the final eight bytes reach every bit.
inline uint64_t HashBytes(std::string_view bytes) {
    uint64_t h = 0x9e3779b97f4a7c15u ^ bytes.size();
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
    return MixHashBits(h + 0x94d049bb133111ebu);
}

}  // namespace staffmerge
