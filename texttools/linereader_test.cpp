#include "texttools/linereader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/referencesplitter.h"
#include "texttools/linecounter.h"

namespace staffmerge {
namespace {

template <typename Scan>
std::vector<std::string> ReadAllWith(std::string bytes) {
    BasicLineReader<Scan> reader(bytes.data(), bytes.size());
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line)) {
        lines.emplace_back(line);
    }
    EXPECT_FALSE(reader.Next(line)) << "the end stays the end";
    return lines;
}

// The wide searches must find what the portable ones find; and counting the lines while the
// bytes arrive, in blocks of any size, must come to as many lines as reading them gives.
std::vector<std::string> ReadAll(const std::string& bytes) {
    const std::vector<std::string> lines = ReadAllWith<scan::Portable>(bytes);
    EXPECT_EQ(ReadAllWith<scan::Best>(bytes), lines) << "wide scans";
    for (const size_t block : {size_t{1}, size_t{3}, size_t{16}, bytes.size() + 1}) {
        LineCounter counter(lines.size(), SIZE_MAX, 1);
        for (size_t size = 0; size < bytes.size();) {
            size = std::min(bytes.size(), size + block);
            EXPECT_TRUE(counter.Add(std::string_view(bytes).substr(0, size)));
        }
        EXPECT_EQ(counter.Lines(), lines.size()) << "counted in blocks of " << block;
        EXPECT_EQ(counter.Broken(), LineCounter::Limit::kNone);
    }
    return lines;
}

TEST(LineReader, FollowsTheLineRules) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"empty file", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF and CR LF mixed", "a\nb\r\nc\n", {"a", "b", "c"}},
        {"last line without line end", "a\r\nb", {"a", "b"}},
        {"final line end starts no line", "a\n", {"a"}},
        {"empty lines are lines", "\r\n\na\n\n", {"", "", "a", ""}},
        {"lone CR dropped", "a\rb\r\nc\r", {"ab", "c"}},
        {"CR CR LF", "a\r\r\nb", {"a", "b"}},
        {"a line of CRs only", "\r\r\r\nx\r", {"", "x"}},
        {"Ctrl-Z at a line start ends the file",
         "a\n\x1a"
         "b\nc\n",
         {"a"}},
        {"Ctrl-Z first byte", "\x1a\na", {}},
        {"Ctrl-Z inside a line is a byte",
         "a\x1a"
         "b\n\x1a",
         {"a\x1a"
          "b"}},
        {"byte order mark kept", "\xef\xbb\xbfH\n", {"\xef\xbb\xbfH"}},
        {"NUL and high bytes pass", std::string("\0\xe4\n", 3), {std::string("\0\xe4", 2)}},
        {"long line", std::string(100000, 'x') + "\ny", {std::string(100000, 'x'), "y"}},
        // Line ends and CRs on both sides of the 16-byte steps of a wide search.
        {"CR LF after 16 bytes",
         std::string(16, 'x') + "\r\n" + std::string(17, 'y') + "\r",
         {std::string(16, 'x'), std::string(17, 'y')}},
        {"lone CR after 31 bytes",
         std::string(31, 'x') + "\r" + std::string(20, 'y') + "\r\r\nz",
         {std::string(51, 'x').replace(31, 20, std::string(20, 'y')), "z"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.name;
        // The plain reference that fuzzing checks whole merges against keeps these rules too.
        EXPECT_EQ(testsupport::ReferenceLines(c.bytes), c.lines) << c.name << " (reference)";
    }
}

}  // namespace
}  // namespace staffmerge
