#include "texttools/widescan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "texttools/fieldsplitter.h"
#include "texttools/nextfield.h"

namespace staffmerge {
namespace {

// Bytes drawn from the ones the scans look for and a few others, so that hits land everywhere
// around the 16-byte steps of the wide scans.
std::string RandomBytes(std::mt19937& random, size_t size) {
    static constexpr std::string_view kAlphabet = "a;\"\n\r \x1a\xe4";
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::string bytes(size, ' ');
    for (char& c : bytes) {
        c = kAlphabet[pick(random)];
    }
    return bytes;
}

TEST(WideScan, FindsWhatThePortableScanFinds) {
    std::mt19937 random(14);
    for (int round = 0; round < 200; ++round) {
        const std::string bytes = RandomBytes(random, 1 + round % 70);
        const char* const data = bytes.data();
        for (size_t at = 0; at <= bytes.size(); ++at) {
            for (size_t end = at; end <= bytes.size(); ++end) {
                // The lowest readable byte both at the start of the bytes and at `at` itself.
                for (const char* floor : {data, data + at}) {
                    const char* a = data + at;
                    const char* e = data + end;
                    ASSERT_EQ(scan::Best::FindByte(floor, a, e, ';'),
                              scan::Portable::FindByte(floor, a, e, ';'))
                        << bytes << " at " << at << " end " << end;
                    ASSERT_EQ(scan::Best::FindLineBreak(floor, a, e),
                              scan::Portable::FindLineBreak(floor, a, e))
                        << bytes << " at " << at << " end " << end;
                    ASSERT_EQ(scan::Best::FindQuoteBefore(floor, a, e, ';'),
                              scan::Portable::FindQuoteBefore(floor, a, e, ';'))
                        << bytes << " at " << at << " end " << end;
                }
            }
        }
    }
}

TEST(WideScan, SplitFieldsCutsAsNextFieldDoes) {
    std::mt19937 random(15);
    for (int round = 0; round < 2000; ++round) {
        const std::string bytes = RandomBytes(random, static_cast<size_t>(round % 120));
        std::string_view rest = bytes;
        std::vector<std::string_view> expected(15);
        for (std::string_view& field : expected) {
            NextField(rest, ';', field);
        }
        std::vector<std::string_view> portable(15);
        std::vector<std::string_view> best(15);
        SplitFields<scan::Portable>(bytes, ';', portable);
        SplitFields<scan::Best>(bytes, ';', best);
        ASSERT_EQ(portable, expected) << bytes;
        ASSERT_EQ(best, expected) << bytes;
    }
}

}  // namespace
}  // namespace staffmerge
