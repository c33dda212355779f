#include "texttools/nextfield.h"

#include <gtest/gtest.h>

#include <string>

namespace staffmerge {
namespace {

TEST(NextField, CutsFieldAndShortensLine) {
    const struct {
        std::string line;
        std::string field;
        std::string rest;
    } cases[] = {
        {"abc;def", "abc", "def"},
        {";x", "", "x"},
        {"  x  ;y", "x", "y"},
        {"abc", "abc", ""},
        {"", "", ""},
        {"\"a;b\";c", "a;b", "c"},
        {"\"abc\"", "abc", ""},
        {"\" abc \";x", "abc", "x"},
        {"\"\";x", "", "x"},
        {"\"\"", "", ""},
        {"\"a\"\"b\";c", "a\"\"b", "c"},
        {"abc\";def", "abc", "def"},
        {" \"b\";c", "\"b", "c"},
        {"\"abc\" ;def", "abc\" ;def", ""},
        {"\"abc", "abc", ""},
        {";;", "", ";"},
        // Every byte up to 32 is a blank, bytes from 127 up are not.
        {"\t\r\x1a"
         "a\x1a\x01;b",
         "a", "b"},
        {"\x7f"
         "\xe4"
         ";b",
         "\x7f\xe4", "b"},
    };
    for (const auto& c : cases) {
        std::string_view line = c.line;
        std::string_view field = "stale";  // replaced on every call, also by an empty field
        NextField(line, ';', field);
        EXPECT_EQ(field, c.field) << "line: " << c.line;
        EXPECT_EQ(line, c.rest) << "line: " << c.line;
    }
}

TEST(NextField, WalksALineToItsEndAndStaysEmpty) {
    const std::string bytes = "\"Meier; S\xf6hne\";  Jan ;;jan";
    std::string_view line = bytes;
    std::string_view field;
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
