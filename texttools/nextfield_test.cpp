#include "texttools/nextfield.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testsupport/randombytes.h"
#include "testsupport/referencesplitter.h"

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
        for (const bool wide : {false, true}) {
            std::string_view line = c.line;
            std::string_view field = "stale";  // replaced on every call, also by an empty field
            if (wide) {
                NextField<scan::Best>(line, ';', field);
            } else {
                NextField<scan::Portable>(line, ';', field);
            }
            EXPECT_EQ(field, c.field) << "line: " << c.line << (wide ? " (wide)" : "");
            EXPECT_EQ(line, c.rest) << "line: " << c.line << (wide ? " (wide)" : "");
        }
        // The reference the random lines below are checked against keeps these rules too.
        const testsupport::ReferenceCut cut = testsupport::ReferenceNextField(c.line, ';');
        EXPECT_EQ(cut.field, c.field) << "reference, line: " << c.line;
        EXPECT_EQ(cut.rest, c.rest) << "reference, line: " << c.line;
    }
}

// Fifteen fields and the rest, as the plain reference cuts them.
std::vector<std::string> ReferenceRow(const std::string& line) {
    return testsupport::ReferenceFieldsAndRest(line, ';', 15);
}

template <typename Scan>
std::vector<std::string> WalkedRow(const std::string& bytes, size_t readableBefore) {
    std::string_view line = std::string_view(bytes).substr(readableBefore);
    std::vector<std::string> row;
    std::string_view field;
    for (int i = 0; i < 15; ++i) {
        NextField<Scan>(line, ';', field, bytes.data());
        row.emplace_back(field);
    }
    row.emplace_back(line);
    return row;
}

template <typename Scan>
std::vector<std::string> SplitRow(const std::string& line) {
    std::vector<std::string_view> fields(15);
    SplitFields<Scan>(line, ';', fields);
    return {fields.begin(), fields.end()};
}

TEST(NextField, BothScansCutRandomLinesAsThePlainReferenceDoes) {
    std::mt19937 random(15);
    for (int round = 0; round < 2000; ++round) {
        const std::string line =
            testsupport::RandomScanBytes(random, static_cast<size_t>(round % 120));
        const std::vector<std::string> expected = ReferenceRow(line);
        // Readable bytes before the line let the wide scan look back instead of byte by byte.
        const std::string padded = std::string(round % 20, ';') + line;
        const size_t before = padded.size() - line.size();
        ASSERT_EQ(WalkedRow<scan::Portable>(line, 0), expected) << line;
        ASSERT_EQ(WalkedRow<scan::Best>(line, 0), expected) << line;
        ASSERT_EQ(WalkedRow<scan::Best>(padded, before), expected) << line;
        const std::vector<std::string> fields(expected.begin(), expected.end() - 1);
        ASSERT_EQ(SplitRow<scan::Portable>(line), fields) << line;
        ASSERT_EQ(SplitRow<scan::Best>(line), fields) << line;
    }
}

TEST(NextField, WalksALineToItsEndAndStaysEmpty) {
    const std::string bytes = "\"Meier; S\xf6hne\";  Jan ;;jan";
    std::string_view line = bytes;
    std::string_view field;
    const char* expected[] = {"Meier; S\xf6hne", "Jan", "", "jan", "", ""};
    for (const char* want : expected) {
        NextField(line, ';', field, bytes.data());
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
