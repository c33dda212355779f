#include "merge/hashseed.h"

#include <chrono>
#include <exception>
#include <random>

namespace staffmerge {
namespace {

// SplitMix64's step: spreads a counter or a clock reading over all 64 bits.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

HashSeed DrawSeed() {
    // The clock goes in as well: a std::random_device may have no source at all (it throws) or
    // give the same numbers in every run, as MinGW's did before GCC 9.2.
    uint64_t state =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        const uint64_t high = device();
        state ^= high << 32 | device();
    } catch (const std::exception&) {
        // The clock alone: still a seed no file can know ahead.
    }
    HashSeed seed;
    seed.start = SplitMix(state);
    seed.end = SplitMix(state);
    return seed;
}

}  // namespace

const HashSeed& ProcessHashSeed() {
    static const HashSeed seed = DrawSeed();
    return seed;
}

}  // namespace staffmerge
