#pragma once

#include <cstdint>

namespace staffmerge {

// What is mixed into every hash an index takes of a name (HashBytes): at the start and before the
// last mix. With a fixed function, names can be made for it that all fall on one slot, and an
// index that probes slot after slot then takes a time that grows with the square of their number
// (200,000 such names in a file: seconds instead of milliseconds). A seed no file can know makes
// such names as likely to meet as any others.
struct HashSeed {
    uint64_t start = 0;
    uint64_t end = 0;

    bool operator==(const HashSeed&) const = default;
};

// The seed of the fixed function the indexes hashed with before they took one (2^64 divided by
// the golden ratio, SplitMix64's second multiplier): for tests and the benchmark that makes names
// collide under it.
inline constexpr HashSeed kFixedHashSeed{0x9e3779b97f4a7c15u, 0x94d049bb133111ebu};

// This process's seed, drawn on the first call and the same for every later one. What the indexes
// find never depends on it, only where in their slots they keep it.
[[nodiscard]] const HashSeed& ProcessHashSeed();

}  // namespace staffmerge
