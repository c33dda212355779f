#pragma once

#include <random>
#include <string>
#include <string_view>

namespace staffmerge::testsupport {

// Bytes drawn from the ones the line and field scans look for and a few others, so that hits land
// everywhere around the 16-byte steps of the wide scans.
inline std::string RandomScanBytes(std::mt19937& random, size_t size) {
    static constexpr std::string_view kAlphabet = "a;\"\n\r \x1a\xe4";
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::string bytes(size, ' ');
    for (char& c : bytes) {
        c = kAlphabet[pick(random)];
    }
    return bytes;
}

}  // namespace staffmerge::testsupport
