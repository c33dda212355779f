#include "texttools/widescan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "testsupport/randombytes.h"

namespace staffmerge {
namespace {

TEST(WideScan, FindsWhatThePortableScanFinds) {
    std::mt19937 random(14);
    for (int round = 0; round < 200; ++round) {
        const std::string bytes = testsupport::RandomScanBytes(random, 1 + round % 70);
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
                    ASSERT_EQ(scan::Best::FindAnyOf(floor, a, e, '"', '\n', ';'),
                              scan::Portable::FindAnyOf(floor, a, e, '"', '\n', ';'))
                        << bytes << " at " << at << " end " << end;
                    ASSERT_EQ(scan::Best::FindQuoteBefore(floor, a, e, ';'),
                              scan::Portable::FindQuoteBefore(floor, a, e, ';'))
                        << bytes << " at " << at << " end " << end;
                }
            }
        }
    }
}

}  // namespace
}  // namespace staffmerge
