#include "texttools/linereader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace staffmerge {
namespace {

std::vector<std::string> ReadAll(std::string bytes) {
    LineReader reader(bytes.data(), bytes.size());
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line)) {
        lines.emplace_back(line);
    }
    EXPECT_FALSE(reader.Next(line)) << "the end stays the end";
    EXPECT_LE(lines.size(), LineCountUpperBound(bytes));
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.name;
    }
}

}  // namespace
}  // namespace staffmerge
