#include "loading/tableloader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "errors/ioerror.h"
#include "loading/readcommand.h"
#include "testsupport/bufferof.h"
#include "testsupport/expecterror.h"
#include "testsupport/faultycalls.h"
#include "testsupport/ioerrorcode.h"
#include "testsupport/referencesplitter.h"
#include "testsupport/systemerrors.h"
#include "testsupport/tempdir.h"
#include "texttools/linereader.h"

namespace staffmerge {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every cell of rows 0 to `rows` - 1, whatever the row count says.
Rows CellsOf(const StringTable& table, int rows) {
    Rows cells;
    for (int row = 0; row < rows; ++row) {
        cells.emplace_back();
        for (int column = 0; column < table.ColumnCount(); ++column) {
            cells.back().emplace_back(table.Cell(column, row));
        }
    }
    return cells;
}

// The table is the employee list's, loaded by the Read command, the one way both front ends load
// a table; the export beside it is a header line only.
class TableLoaderTest : public ::testing::Test {
protected:
    TableLoaderTest() { testsupport::WriteBytes(exportFile, "Name;Logon\r\n"); }

    void Load(const std::string& content) {
        testsupport::WriteBytes(file, content);
        LoadFile();
    }
    void LoadFile(SystemCalls& calls = RealSystemCalls()) {
        ReadCommand(file, exportFile, table, directory, calls);
    }

    testsupport::TempDir dir;
    std::string file = dir.File("in.csv");
    std::string exportFile = dir.File("export.csv");
    StringTable table{3};
    StringTable directory{15};
};

TEST_F(TableLoaderTest, RowCountIsTheNumberOfLines) {
    const struct {
        const char* what;
        std::string content;
        int rowCount;
        int fixedRows;
    } cases[] = {
        {"header and four lines", "F;N;L\r\na;b;c\r\nd;e;f\r\ng;h;i\r\nj;k;l\r\n", 5, 1},
        {"three lines", "F;N;L\r\na;b;c\r\nd;e;f\r\n", 3, 1},
        {"two lines", "F;N;L\r\na;b;c\r\n", 2, 1},
        {"one line", "F;N;L\r\n", 1, 0},
        {"empty file", "", 1, 0},
    };
    for (const auto& c : cases) {
        table = StringTable(3);
        Load(c.content);
        EXPECT_EQ(table.RowCount(), c.rowCount) << c.what;
        EXPECT_EQ(table.FixedRows(), c.fixedRows) << c.what;
    }
    // The last line is loaded like every other, and is there to be shown and merged.
    Load("F;N;L\r\na;b;c\r\nd;e;f\r\ng;h;i\r\nj;k;l\r\n");
    EXPECT_EQ(CellsOf(table, 1), (Rows{{"F", "N", "L"}}));
    EXPECT_EQ(table.Cell(2, 4), "l");
}

TEST_F(TableLoaderTest, FieldsAndLinesFollowTheirRules) {
    Load("x;x;x\nx;x;x\nx;x;x\nx;x;x\nx;x;x\n");
    Load(
        "\"Meier; S\xf6hne\";Jan;jan;surplus\r\nshort\n\na\x1a"
        "b;;\"q\"\r\n\x1anot read\n");
    EXPECT_EQ(CellsOf(table, 5), (Rows{{"Meier; S\xf6hne", "Jan", "jan"},
                                       {"short", "", ""},
                                       {"", "", ""},
                                       {"a\x1a"
                                        "b",
                                        "", "q"},
                                       {"x", "x", "x"}}))
        << "short lines empty the cells an earlier load filled; rows beyond the file keep theirs";
    EXPECT_EQ(table.RowCount(), 4);
}

TEST_F(TableLoaderTest, LineEndsDoNotChangeTheTable) {
    Load("a;b;c\r\nd;e;f\r\ng;h;i");
    const Rows crlf = CellsOf(table, 4);
    Load("a;b;c\nd;e;f\r\ng;h;i\n");
    EXPECT_EQ(CellsOf(table, 4), crlf);
    EXPECT_EQ(table.RowCount(), 3);
}

TEST_F(TableLoaderTest, EmptyFileLeavesRowZeroShown) {
    Load("F;N;L\r\na;b;c\r\n");
    Load("");
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Cell(0, 0), "F");
}

TEST_F(TableLoaderTest, LoadsUpToCapacityAndRefusesMore) {
    Load(std::string(StringTable::kMaxRows, '\n'));
    EXPECT_EQ(table.RowCount(), StringTable::kMaxRows);

    Load("F;N;L\r\na;b;c\r\n");
    testsupport::WriteBytes(file, std::string(StringTable::kMaxRows, '\n') + "zuviel");
    EXPECT_TRUE(
        testsupport::ThrowsError([&] { LoadFile(); }, file, "Zu viele Zeilen: höchstens 1048560"));
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(CellsOf(table, 2), (Rows{{"F", "N", "L"}, {"a", "b", "c"}}));
    EXPECT_EQ(table.Cell(0, 2), "") << "nothing of the refused file was stored";
}

TEST_F(TableLoaderTest, FailedReadLeavesTableUnchanged) {
    Load("F;N;L\r\na;b;c\r\n");
    std::string longer;
    for (int i = 0; i < 1000; ++i) {
        longer += "neu;neu;neu\r\n";
    }
    testsupport::WriteBytes(file, longer);
    testsupport::FaultyCalls calls(testsupport::FaultyCalls::Call::kRead,
                                   testsupport::systemerror::kReadFault, 3);
    calls.maxRead = 1000;
    EXPECT_EQ(testsupport::IoErrorCode([&] { LoadFile(calls); }), iocode::kReadFault);
    EXPECT_EQ(calls.closed, calls.opened);
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(CellsOf(table, 3), (Rows{{"F", "N", "L"}, {"a", "b", "c"}, {"", "", ""}}));
}

// Lines of bytes drawn from the ones that matter to splitting: separators, quotes, blanks, CRs
// alone and before LF, empty lines, Ctrl-Z inside a line and, now and then, at a line start.
std::string RandomLines(std::mt19937& random, int lines) {
    static constexpr std::string_view kAlphabet = "ab;;\"  \r\x1a";
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::string bytes;
    for (int line = 0; line < lines; ++line) {
        for (int i = length(random); i > 0; --i) {
            bytes += kAlphabet[pick(random)];
        }
        bytes += random() % 2 == 0 ? "\r\n" : "\n";
    }
    return bytes;
}

using testsupport::BufferOf;

// One walk over the lines with the plain byte-at-a-time searches, the fields cut by the plain
// reference splitter.
Rows PlainRows(std::string bytes, int columns) {
    BasicLineReader<scan::Portable> lines(bytes.data(), bytes.size());
    std::string_view line;
    Rows rows;
    while (lines.Next(line)) {
        std::vector<std::string> cells =
            testsupport::ReferenceFieldsAndRest(std::string(line), ';', columns);
        cells.pop_back();  // what follows the last column is ignored
        rows.push_back(std::move(cells));
    }
    return rows;
}

TEST(SplitIntoRows, PiecesGiveTheRowsOfOnePlainWalk) {
    constexpr int kColumns = 4;
    std::mt19937 random(14);
    for (int round = 0; round < 40; ++round) {
        const std::string bytes = RandomLines(random, round);
        const Rows expected = PlainRows(bytes, kColumns);
        for (const size_t markEvery : {1, 2, 5}) {
            for (const int pieces : {1, 2, 3, 7}) {
                const RowBlock block =
                    SplitIntoRows(SourceTextOf(BufferOf(bytes), "f", markEvery), kColumns, pieces);
                Rows rows;
                for (int row = 0; row < block.Rows(); ++row) {
                    rows.emplace_back();
                    for (int column = 0; column < kColumns; ++column) {
                        rows.back().emplace_back(block.Cell(column, row));
                    }
                }
                ASSERT_EQ(rows, expected) << "marks every " << markEvery << " lines, " << pieces
                                          << " pieces, bytes: " << bytes;
            }
        }
    }
}

}  // namespace
}  // namespace staffmerge
