// The reader for files read by their column names against the plain reference machine in
// testsupport/: on a table of readings written out by hand, which pins the reference to the rules
// as well, and on thousands of texts drawn at random from the bytes the rules turn on.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/csvreaderreading.h"
#include "testsupport/referencecsv.h"
#include "texttools/csvreader.h"

namespace staffmerge {
namespace {

using testsupport::CsvReading;

constexpr char kSeparators[] = {';', ',', '\t'};

// The bytes as a C string literal would spell them, so that a failing text can be copied back.
std::string Escaped(const std::string& bytes) {
    std::string escaped = "\"";
    for (const char c : bytes) {
        switch (c) {
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '"':
                escaped += "\\\"";
                break;
            case '\\':
                escaped += "\\\\";
                break;
            default:
                if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) >= 127) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x\"\"", static_cast<unsigned char>(c));
                    escaped += hex;
                } else {
                    escaped += c;
                }
        }
    }
    return escaped + "\"";
}

std::string Described(const CsvReading& reading) {
    std::ostringstream out;
    for (const testsupport::CsvRecordReading& record : reading.records) {
        out << "  line " << record.firstLine << " (" << record.lines << " lines, "
            << record.fieldCount << " fields):";
        for (size_t field = 0; field < record.fields.size(); ++field) {
            out << ' ' << (record.quoted[field] ? "quoted " : "") << Escaped(record.fields[field]);
        }
        out << '\n';
    }
    const auto notes = [&out](const char* what, const auto& columns) {
        for (const testsupport::CsvColumnReading& note : columns) {
            out << "  " << what << " in column " << note.column << ": " << note.count
                << ", first on line " << note.firstLine << '\n';
        }
    };
    notes("line breaks", reading.lineBreakColumns);
    notes("stray quotes", reading.strayQuoteColumns);
    return out.str();
}

std::string SeparatorName(char separator) {
    return separator == '\t' ? "tab" : std::string(1, separator);
}

// Empty when the reader reads `bytes` as the reference does, keeping all fields and only the
// first two; else what differs, with the text escaped.
std::string Difference(const std::string& bytes, char separator) {
    constexpr size_t kFewFields = 2;
    const CsvReading expected = testsupport::ReferenceReadCsv(bytes, separator);
    std::string difference;
    for (const size_t mostFields : {CsvReader::kAllFields, kFewFields}) {
        const CsvReading kept = testsupport::KeepingFirstFields(expected, mostFields);
        const CsvReading read = testsupport::ReadWithCsvReader(bytes, separator, mostFields);
        if (read != kept) {
            difference += "text " + Escaped(bytes) + ", separator " + SeparatorName(separator) +
                          (mostFields == kFewFields ? ", first 2 fields kept" : "") +
                          "\nreference:\n" + Described(kept) + "reader:\n" + Described(read);
        }
    }
    return difference;
}

struct Record {
    std::vector<std::string> fields;
    int firstLine;
    int lines;
    std::string quoted = "";  // 'q' for each quoted field, '-' for another; empty for none
};

struct Column {
    int column;
    int firstLine;
    int count;
};

CsvReading Reading(const std::vector<Record>& records, const std::vector<Column>& lineBreaks = {},
                   const std::vector<Column>& strayQuotes = {}) {
    CsvReading reading;
    for (const Record& record : records) {
        std::vector<bool> quoted(record.fields.size(), false);
        for (size_t field = 0; field < record.quoted.size(); ++field) {
            quoted[field] = record.quoted[field] == 'q';
        }
        reading.records.push_back(
            {record.fields, quoted, record.fields.size(), record.firstLine, record.lines});
    }
    for (const Column& note : lineBreaks) {
        reading.lineBreakColumns.push_back({note.column, note.firstLine, note.count});
    }
    for (const Column& note : strayQuotes) {
        reading.strayQuoteColumns.push_back({note.column, note.firstLine, note.count});
    }
    return reading;
}

struct WrittenOut {
    std::string bytes;
    char separator;
    CsvReading reading;
};

void ExpectBothRead(const std::vector<WrittenOut>& cases) {
    for (const WrittenOut& test : cases) {
        const CsvReading reference = testsupport::ReferenceReadCsv(test.bytes, test.separator);
        EXPECT_TRUE(reference == test.reading) << Escaped(test.bytes) << "\nreference:\n"
                                               << Described(reference) << "written out:\n"
                                               << Described(test.reading);
        const std::string difference = Difference(test.bytes, test.separator);
        EXPECT_TRUE(difference.empty()) << difference;
    }
}

TEST(CsvReaderDiff, ReferenceAndReaderReadTheRulesAsWrittenOut) {
    ExpectBothRead({
        {"", ';', Reading({})},
        {"a;b\nc", ';', Reading({{{"a", "b"}, 0, 1}, {{"c"}, 1, 1}})},
        // A line end at the very end starts no further record; an empty line is one empty field.
        {"a\r\n\n", ';', Reading({{{"a"}, 0, 1}, {{""}, 1, 1}})},
        {"a;\n;", ';', Reading({{{"a", ""}, 0, 1}, {{"", ""}, 1, 1}})},
        {" a ;\"\";\" b \"", ';', Reading({{{"a", "", "b"}, 0, 1, "-qq"}})},
        {"\"a\"\"b\";\"c;d\";\"\"\"\"", ';', Reading({{{"a\"b", "c;d", "\""}, 0, 1, "qqq"}})},
        // Blanks after the closing quote, before the separator, the line end or the end.
        {"\"a\" \t;\"b\" \r\n\"c\"  ", ';',
         Reading({{{"a", "b"}, 0, 1, "qq"}, {{"c"}, 1, 1, "q"}})},
        // A line break in a quoted field is blanks in its value: LF one, CR LF two.
        {"\"a\nb\";\"c\r\nd\"\r\ne", ';',
         Reading({{{"a b", "c  d"}, 0, 3, "qq"}, {{"e"}, 3, 1}}, {{0, 0, 1}, {1, 1, 1}})},
        {"\"a\nb\";x\n\"\nc\";\"d\ne\"", ';',
         Reading({{{"a b", "x"}, 0, 2, "q-"}, {{"c", "d e"}, 2, 3, "qq"}}, {{0, 0, 2}, {1, 3, 1}})},
        // Any CR not before a LF is dropped, inside quotes too.
        {"a\rb;\"c\rd\"", ';', Reading({{{"ab", "cd"}, 0, 1, "-q"}})},
        // Quotes in a field not starting with one are ordinary bytes.
        {"a\"b;c\"\"", ';', Reading({{{"a\"b", "c\"\""}, 0, 1}})},
        {" \"a;b\"", ';', Reading({{{"\"a", "b\""}, 0, 1}})},
        // Stray quotes: the field is read from its opening quote to the next separator or line
        // end, and the record goes on in that line.
        {"\"a\"b;c\nd", ';', Reading({{{"\"a\"b", "c"}, 0, 1}, {{"d"}, 1, 1}}, {}, {{0, 0, 1}})},
        {"\"a\" \"b\";c", ';', Reading({{{"\"a\" \"b\"", "c"}, 0, 1}}, {}, {{0, 0, 1}})},
        {"\"a\"\"", ';', Reading({{{"\"a\"\""}, 0, 1}}, {}, {{0, 0, 1}})},
        {"x;\"a\nb\"c;d\ne", ';',
         Reading({{{"x", "\"a"}, 0, 1}, {{"b\"c", "d"}, 1, 1}, {{"e"}, 2, 1}}, {}, {{1, 0, 1}})},
        {"\"open;x\nnext\n\"y", ';',
         Reading({{{"\"open", "x"}, 0, 1}, {{"next"}, 1, 1}, {{"\"y"}, 2, 1}}, {}, {{0, 0, 2}})},
        {"\"a\nb\";\"c\"x\n\"d\"e", ';',
         Reading({{{"a b", "\"c\"x"}, 0, 2, "q-"}, {{"\"d\"e"}, 2, 1}}, {{0, 0, 1}},
                 {{0, 2, 1}, {1, 1, 1}})},
        // A tab separates, where it is the separator, and is a blank elsewhere.
        {"\"a\"\t b\t\"c\td\"", '\t', Reading({{{"a", "b", "c\td"}, 0, 1, "q-q"}})},
        {"\"a\"\tb;c", ';', Reading({{{"\"a\"\tb", "c"}, 0, 1}}, {}, {{0, 0, 1}})},
        {"\"a,b\",c", ',', Reading({{{"a,b", "c"}, 0, 1, "q-"}})},
    });
}

// A CR that ends no line is dropped before anything is cut, as the line rules drop it: it neither
// stands before an opening quote nor between the two quotes of a doubled one.
TEST(CsvReaderDiff, LoneCarriageReturnCountsForNothingAroundQuotes) {
    ExpectBothRead({
        {"\r\"", ';', Reading({{{"\""}, 0, 1}}, {}, {{0, 0, 1}})},
        {"\r\"a;b\"", ';', Reading({{{"a;b"}, 0, 1, "q"}})},
        {"\"a\"\r\"b\"", ';', Reading({{{"a\"b"}, 0, 1, "q"}})},
        {"\"a\"\r\r\"\nb\"", ';', Reading({{{"a\" b"}, 0, 2, "q"}}, {{0, 0, 1}})},
    });
}

TEST(CsvReaderDiff, ReadsRandomTextAsTheReference) {
    // Quotes, separators, line ends and blanks often, so that they meet in every order.
    static constexpr std::string_view kAlphabet = "\"\"\"\";;,,\t\r\r\n\n  ab\x1a";
    constexpr int kTexts = 4000;
    constexpr size_t kLongest = 40;
    constexpr int kMostReported = 5;
    std::mt19937 random(20270103);
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::uniform_int_distribution<size_t> length(0, kLongest);
    int differing = 0;
    for (int i = 0; i < kTexts; ++i) {
        std::string bytes(length(random), ' ');
        for (char& c : bytes) {
            c = kAlphabet[pick(random)];
        }
        for (const char separator : kSeparators) {
            const std::string difference = Difference(bytes, separator);
            if (!difference.empty() && ++differing <= kMostReported) {
                ADD_FAILURE() << difference;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "texts read otherwise than the reference reads them";
}

}  // namespace
}  // namespace staffmerge
