#include "texttools/csvreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace staffmerge {
namespace {

// The records of `text`, each field as a string and the line it starts on.
struct Reading {
    std::vector<std::vector<std::string>> records;
    std::vector<int> firstLines;
    std::vector<CsvColumnNote> lineBreaks;
    std::vector<CsvColumnNote> strayQuotes;
};

Reading Read(std::string text, char separator = ',') {
    CsvReader reader(text.data(), text.size(), separator);
    Reading reading;
    while (reader.Next()) {
        reading.records.emplace_back(reader.Fields().begin(), reader.Fields().end());
        reading.firstLines.push_back(reader.FirstLine());
        for (const std::string_view field : reader.Fields()) {
            // Every field is a piece of its record's bytes.
            EXPECT_GE(field.data(), reader.Record().data());
            EXPECT_LE(field.data() + field.size(), reader.Record().data() + reader.Record().size());
        }
    }
    reading.lineBreaks = reader.LineBreakColumns();
    reading.strayQuotes = reader.StrayQuoteColumns();
    return reading;
}

using Records = std::vector<std::vector<std::string>>;

TEST(CsvReader, ReadsFieldsAsTheToolsThatQuoteThemWriteThem) {
    const struct {
        std::string text;
        Records records;
    } cases[] = {
        {"a,b,c", {{"a", "b", "c"}}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"\"jdoe\",\"Sagt \"\"hallo\"\", dann tschuess\",\"Sales\",\"Rep\"",
         {{"jdoe", "Sagt \"hallo\", dann tschuess", "Sales", "Rep"}}},
        {"\"Leiter \"\"Nord\"\"\"", {{"Leiter \"Nord\""}}},
        {"\"\",\"\"\"\"", {{"", "\""}}},
        {"\"a;b\",c", {{"a;b", "c"}}},
        // Blanks around a field go, inside its quotes too; after its closing quote they do not
        // make the quote a stray one.
        {"  a  , \" b \" ,\"c\"  \r\n", {{"a", "\" b \"", "c"}}},
        // Quotes inside an unquoted field are ordinary bytes, a closing one too.
        {"Bob \"Bobby\" Brown,abc\"", {{"Bob \"Bobby\" Brown", "abc\""}}},
        // A CR that ends no line is dropped, in quotes as well.
        {"a\rb,\"c\rd\"", {{"ab", "cd"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.text).records, c.records) << c.text;
    }
}

TEST(CsvReader, TakesALineBreakInQuotesIntoTheValueAsBlanks) {
    const Reading reading = Read(
        "h1,h2,h3\r\n"
        "\"jdoe\",\"Spitzname \"\"Jupp\"\"\r\nRaum 4\",\"Sales\"\r\n"
        "x,\"\"\"Zitat\"\",\nzwei\",y\n"
        "last,\"a\nb\nc\",z");
    EXPECT_EQ(reading.records, (Records{{"h1", "h2", "h3"},
                                        {"jdoe", "Spitzname \"Jupp\"  Raum 4", "Sales"},
                                        {"x", "\"Zitat\", zwei", "y"},
                                        {"last", "a b c", "z"}}));
    EXPECT_EQ(reading.firstLines, (std::vector<int>{0, 1, 3, 5}));
    ASSERT_EQ(reading.lineBreaks.size(), 1u);
    EXPECT_EQ(reading.lineBreaks[0].column, 1);
    EXPECT_EQ(reading.lineBreaks[0].firstLine, 1);
    EXPECT_EQ(reading.lineBreaks[0].count, 3);
    EXPECT_TRUE(reading.strayQuotes.empty());
}

TEST(CsvReader, AStrayQuoteIsAnOrdinaryByteAndSwallowsNoLine) {
    const struct {
        std::string text;
        Records records;
        int strayColumn;
        int strayLine;
    } cases[] = {
        // Never closed before the end.
        {"jdoe;ACME;\"Johnny D.\nasmith;ACME;Anna Smith\nkkarl;ACME;Karl",
         {{"jdoe", "ACME", "\"Johnny D."},
          {"asmith", "ACME", "Anna Smith"},
          {"kkarl", "ACME", "Karl"}},
         2,
         0},
        // Ended by a quote followed by something else, lines below.
        {"jdoe;ACME;\"Johnny D.\nasmith;ACME;Anna Smith\nbbrown;ACME;Bob \"Bobby\" Brown",
         {{"jdoe", "ACME", "\"Johnny D."},
          {"asmith", "ACME", "Anna Smith"},
          {"bbrown", "ACME", "Bob \"Bobby\" Brown"}},
         2,
         0},
        // An all-quoted file: the next record's first quote is not followed by a separator.
        {"\"jdoe\";\"Johnny D.\n\"asmith\";\"Anna\"",
         {{"jdoe", "\"Johnny D."}, {"asmith", "Anna"}},
         1,
         0},
        // In one line.
        {"a;\"b\"c;d", {{"a", "\"b\"c", "d"}}, 1, 0},
        {"a;b\n\"x;y\"z;w", {{"a", "b"}, {"\"x", "y\"z", "w"}}, 0, 1},
    };
    for (const auto& c : cases) {
        const Reading reading = Read(c.text, ';');
        EXPECT_EQ(reading.records, c.records) << c.text;
        ASSERT_EQ(reading.strayQuotes.size(), 1u) << c.text;
        EXPECT_EQ(reading.strayQuotes[0].column, c.strayColumn) << c.text;
        EXPECT_EQ(reading.strayQuotes[0].firstLine, c.strayLine) << c.text;
        EXPECT_TRUE(reading.lineBreaks.empty()) << c.text;
    }
}

TEST(CsvReader, KeepsOnlyTheFieldsAskedForButCountsAll) {
    std::string text = "a\t\"b\"\t\"c\td\"\te\nf";
    CsvReader reader(text.data(), text.size(), '\t', 2);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(std::vector<std::string>(reader.Fields().begin(), reader.Fields().end()),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reader.FieldCount(), 4u);
    EXPECT_FALSE(reader.Quoted(0));
    EXPECT_TRUE(reader.Quoted(1));
    EXPECT_EQ(reader.Record(), "a\t\"b\"\t\"c\td\"\te");
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.FieldCount(), 1u);
    EXPECT_FALSE(reader.Next());
}

}  // namespace
}  // namespace staffmerge
