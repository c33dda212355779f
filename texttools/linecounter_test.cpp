#include "texttools/linecounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace staffmerge {
namespace {

TEST(LineCounter, StopsAtTheFirstBrokenLimit) {
    const struct {
        const char* name;
        std::string bytes;
        size_t maxLines;
        size_t maxLineLength;
        LineCounter::Limit broken;
    } cases[] = {
        {"as many lines as allowed", "a\nb\nc\n", 3, 9, LineCounter::Limit::kNone},
        {"one line more", "a\nb\nc\nd", 3, 9, LineCounter::Limit::kLines},
        {"an empty line more", "a\nb\nc\n\n", 3, 9, LineCounter::Limit::kLines},
        {"a Ctrl-Z line more is the end", "a\nb\nc\n\x1a\nd\ne\n", 3, 9, LineCounter::Limit::kNone},
        {"the longest line allowed", "abc\r\nabcd\n", 9, 4, LineCounter::Limit::kNone},
        {"a line too long", "abc\r\nabcde\n", 9, 4, LineCounter::Limit::kLineLength},
        {"the last line too long", "abc\nabcde", 9, 4, LineCounter::Limit::kLineLength},
        {"dropped CRs do not count", "a\rb\rc\rd\r\n\r\r\r\r\r\r", 9, 4, LineCounter::Limit::kNone},
        {"too long after the Ctrl-Z is the end",
         "ab\n\x1a"
         "abcdef",
         9, 4, LineCounter::Limit::kNone},
    };
    for (const auto& c : cases) {
        for (const size_t block : {size_t{1}, size_t{2}, c.bytes.size()}) {
            LineCounter counter(c.maxLines, c.maxLineLength);
            bool going = true;
            size_t added = 0;
            while (going && added < c.bytes.size()) {
                added = std::min(c.bytes.size(), added + block);
                going = counter.Add(std::string_view(c.bytes).substr(0, added));
            }
            EXPECT_EQ(counter.Broken(), c.broken) << c.name << ", blocks of " << block;
            EXPECT_EQ(going, c.broken == LineCounter::Limit::kNone) << c.name;
            if (block == 1 && c.broken != LineCounter::Limit::kNone) {
                // No more of the file than up to the byte that broke the limit was needed.
                EXPECT_FALSE(counter.Add(c.bytes + "more")) << c.name;
            }
        }
    }
}

TEST(LineCounter, MarksLineStartsAndTheTextEnd) {
    const std::string bytes = "a\nbb\r\n\nccc\n\x1a\nnot text\n";
    LineCounter counter(100, 100, 2);
    ASSERT_TRUE(counter.Add(bytes));
    EXPECT_EQ(counter.Lines(), 4u);
    EXPECT_EQ(counter.Marks(), (std::vector<size_t>{0, 6}));
    EXPECT_EQ(counter.TextEnd(), bytes.find('\x1a'));

    LineCounter plain(100, 100, 3);
    ASSERT_TRUE(plain.Add("x\ny\nz\nw"));
    EXPECT_EQ(plain.Lines(), 4u);
    EXPECT_EQ(plain.Marks(), (std::vector<size_t>{0, 6}));
    EXPECT_EQ(plain.TextEnd(), 7u) << "no Ctrl-Z: every byte is text";
}

}  // namespace
}  // namespace staffmerge
