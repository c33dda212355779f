#include "texttools/nextfield.h"

#include <gtest/gtest.h>

#include <string>

namespace staffmerge {
namespace {

struct SplitCase {
    std::string line;
    std::string field;
    std::string rest;
};

class NextFieldTest : public testing::TestWithParam<SplitCase> {};

TEST_P(NextFieldTest, CutsFieldAndShortensLine) {
    const SplitCase& c = GetParam();
    std::string line = c.line;
    std::string field = "stale";  // the field is replaced on every call, also by an empty one
    NextField(line, ';', field);
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(line, c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, NextFieldTest,
    testing::Values(SplitCase{"abc;def", "abc", "def"}, SplitCase{";x", "", "x"},
                    SplitCase{"  x  ;y", "x", "y"}, SplitCase{"abc", "abc", ""},
                    SplitCase{"", "", ""}, SplitCase{"\"a;b\";c", "a;b", "c"},
                    SplitCase{"\"abc\"", "abc", ""}, SplitCase{"\" abc \";x", "abc", "x"},
                    SplitCase{"\"\";x", "", "x"}, SplitCase{"\"\"", "", ""},
                    SplitCase{"\"a\"\"b\";c", "a\"\"b", "c"}, SplitCase{"abc\";def", "abc", "def"},
                    SplitCase{" \"b\";c", "\"b", "c"}, SplitCase{"\"abc\" ;def", "abc\" ;def", ""},
                    SplitCase{"\"abc", "abc", ""}, SplitCase{";;", "", ";"},
                    // Every byte up to 32 is a blank, bytes from 127 up are not.
                    SplitCase{"\t\r\x1a"
                              "a\x1a\x01;b",
                              "a", "b"},
                    SplitCase{"\x7f"
                              "\xe4"
                              ";b",
                              "\x7f\xe4", "b"}));

TEST(NextField, WalksALineToItsEndAndStaysEmpty) {
    std::string line = "\"Meier; S\xf6hne\";  Jan ;;jan";
    std::string field;
    const char* expected[] = {"Meier; S\xf6hne", "Jan", "", "jan", "", ""};
    for (const char* want : expected) {
        NextField(line, ';', field);
        EXPECT_EQ(field, want);
    }
    EXPECT_EQ(line, "");
}

TEST(NextField, ViewFieldLooksIntoTheGivenBytes) {
    const std::string bytes = "\" x \";y";
    std::string_view line(bytes);
    std::string_view field;
    NextField(line, ';', field);
    EXPECT_EQ(field, "x");
    EXPECT_EQ(field.data(), bytes.data() + 2);
    EXPECT_EQ(line, "y");
}

}  // namespace
}  // namespace staffmerge
