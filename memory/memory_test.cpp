#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "memory/bytebuffer.h"
#include "memory/podarray.h"

namespace staffmerge {
namespace {

TEST(ByteBuffer, GrowingKeepsTheBytes) {
    for (const size_t start : {size_t{10}, size_t{3} << 20}) {  // small and huge-page sized
        ByteBuffer buffer(start);
        const std::string text(start, 'a');
        std::memcpy(buffer.Data(), text.data(), start);
        buffer.SetSize(start);
        buffer.Reserve(start * 3);
        EXPECT_EQ(buffer.Capacity(), start * 3);
        EXPECT_EQ(std::string(buffer.Data(), buffer.Size()), text);
        EXPECT_THROW(buffer.SetSize(start * 3 + 1), std::length_error);
    }
}

TEST(PodArray, GrowsStepByStepKeepingItsValuesAndAssigns) {
    struct Pair {
        int a;
        long b;
    };
    PodArray<Pair> pairs;
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i) {
        pairs.Resize(static_cast<size_t>(i) + 1);
        pairs.Set(static_cast<size_t>(i), Pair{i, -i});
    }
    ASSERT_EQ(pairs.Size(), size_t{kCount});
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(pairs[static_cast<size_t>(i)].a, i);
        ASSERT_EQ(pairs[static_cast<size_t>(i)].b, -i);
    }
    pairs.Set(5, Pair{7, 8});
    EXPECT_EQ(pairs[5].b, 8);

    PodArray<unsigned> slots(4);
    slots.Assign(1000, 42u);
    EXPECT_EQ(slots.Size(), 1000u);
    EXPECT_EQ(slots[999], 42u);
}

}  // namespace
}  // namespace staffmerge
