#pragma once

#include <cstdint>
#include <vector>

namespace staffmerge::bench {

// splitmix64: tiny, fast and defined bit for bit, unlike the std:: distributions whose output
// differs between standard libraries.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // From 0 to count - 1. Multiply-shift instead of modulo: no division, and the bias is far
    // below anything a benchmark could notice.
    uint32_t Below(uint32_t count) { return static_cast<uint32_t>(((Next() >> 32) * count) >> 32); }

    uint32_t Between(uint32_t low, uint32_t high) { return low + Below(high - low + 1); }

    bool PerMille(uint32_t chance) { return Below(1000) < chance; }

    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(static_cast<uint32_t>(items.size()))];
    }

private:
    uint64_t state_;
};

}  // namespace staffmerge::bench
