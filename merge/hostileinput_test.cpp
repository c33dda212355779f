#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "layout/columns.h"
#include "merge/mergetest_test.h"
#include "testsupport/expecterror.h"

namespace staffmerge {
namespace {

using namespace std::string_literals;

using testsupport::kMergedHeaderLine;

// A file that claims 20 GB and never ends: its reads hand out short lines without end, as a file
// far beyond capacity would, and count the bytes. Every other file is the real one.
class EndlessLines final : public SystemCalls {
public:
    explicit EndlessLines(std::filesystem::path fileName) : fileName_(std::move(fileName)) {}

    size_t bytesRead = 0;

    SystemError Open(const std::filesystem::path& name, OpenFor purpose, File& file) override {
        if (name != fileName_) {
            return RealSystemCalls().Open(name, purpose, file);
        }
        // The real file is opened, so that its closing is real too; its bytes are never read.
        const SystemError error = RealSystemCalls().Open(name, purpose, file);
        endless_ = error == 0 ? file : -1;
        return error;
    }
    SystemError Read(File file, char* bytes, size_t count, size_t& got) override {
        if (file != endless_) {
            return RealSystemCalls().Read(file, bytes, count, got);
        }
        for (size_t i = 0; i < count; ++i, ++bytesRead) {
            bytes[i] = bytesRead % 2 == 0 ? 'x' : '\n';
        }
        got = count;
        return 0;
    }
    SystemError Write(File file, const char* bytes, size_t count, size_t& put) override {
        return RealSystemCalls().Write(file, bytes, count, put);
    }
    SystemError Close(File file) override {
        if (file == endless_) {
            endless_ = -1;
        }
        return RealSystemCalls().Close(file);
    }
    SystemError Status(File file, FileStatus& status) override {
        const SystemError error = RealSystemCalls().Status(file, status);
        if (file == endless_) {
            status = FileStatus{uint64_t{20} << 30, false};
        }
        return error;
    }

private:
    std::filesystem::path fileName_;
    File endless_ = -1;
};

const std::string kNoContacts = "\"\";\"\";\"\";\"\";\"\";\r\n";  // the last five, empty

// Inputs no export should hold but a user may still pick: each is read and merged by the rules,
// without a crash; the big ones are made here, never kept in the repository.
using HostileInput = testsupport::MergeTest;

TEST_F(HostileInput, LineOf100MegabytesWithoutLineEnd) {
    constexpr size_t kNameSize = size_t{100} << 20;
    const std::string before = "ACME;";
    const std::string after = ";jan";
    std::string lastLine = before;
    lastLine.append(kNameSize, 'n');
    lastLine += after;
    const std::string merged = ReadAndWrite("F;N;L\r\n" + lastLine, "0;L\r\nx;jan;;;;;;;;IT\r\n");
    EXPECT_EQ(employees.RowCount(), 2);
    EXPECT_EQ(employees.Cell(columns::kName, 1).size(), kNameSize);
    // The line is merged whole. Compared in pieces: a failure should not print 100 MB, and
    // building the expected bytes would take as long again as the test.
    const std::string end = ";\"IT\";" + kNoContacts;
    ASSERT_EQ(merged.size(), kMergedHeaderLine.size() + lastLine.size() + end.size());
    EXPECT_TRUE(std::string_view(merged).starts_with(kMergedHeaderLine));
    EXPECT_TRUE(std::string_view(merged).substr(kMergedHeaderLine.size()).starts_with(lastLine));
    EXPECT_TRUE(std::string_view(merged).ends_with(end));
}

TEST_F(HostileInput, OnlyLineEnds) {
    const struct {
        const char* what;
        std::string bytes;
        int rowCount;
    } cases[] = {
        {"LF", std::string(1000, '\n'), 1000},
        {"CR LF",
         [] {
             std::string lines;
             for (int i = 0; i < 1000; ++i) {
                 lines += "\r\n";
             }
             return lines;
         }(),
         1000},
        // Lone CRs are dropped, which leaves one empty line.
        {"CR", std::string(1000, '\r'), 1},
    };
    for (const auto& c : cases) {
        // Every logon name is empty, and an empty one names nobody.
        EXPECT_EQ(ReadAndWrite(c.bytes, c.bytes), kMergedHeaderLine) << c.what;
        EXPECT_EQ(employees.RowCount(), c.rowCount) << c.what;
        EXPECT_EQ(directory.RowCount(), c.rowCount) << c.what;
        EXPECT_EQ(directory.Cell(columns::kDirectoryLogon, c.rowCount - 1), "") << c.what;
    }
}

TEST_F(HostileInput, ExportAtCapacityAndOneLineBeyond) {
    const std::string full(StringTable::kMaxRows - 1, '\n');
    const std::string lastRow = "x;last;;;;;;;;IT";
    // The last row a table holds is merged like any other.
    EXPECT_EQ(ReadAndWrite("F;N;L\r\nA;B;last\r\n", full + lastRow),
              kMergedHeaderLine + "A;B;last;\"IT\";" + kNoContacts);
    EXPECT_EQ(directory.RowCount(), StringTable::kMaxRows);
    // A Ctrl-Z at the start of a line ends the file before the lines beyond the capacity.
    EXPECT_EQ(ReadAndWrite("F;N;L\r\nA;B;last\r\n", full + lastRow + "\n\x1a\nx;y\nx;z\n"),
              kMergedHeaderLine + "A;B;last;\"IT\";" + kNoContacts);

    testsupport::WriteBytes(master, "F;N;L\r\nA;B;neu\r\n");
    testsupport::WriteBytes(ad, full + lastRow + "\nx;zuviel");
    EXPECT_TRUE(testsupport::ThrowsError([&] { ReadCommand(master, ad, employees, directory); }, ad,
                                         "Zu viele Zeilen: höchstens 1048560"));
    EXPECT_EQ(employees.Cell(columns::kLogon, 1), "neu") << "the employee list was loaded";
    EXPECT_EQ(directory.RowCount(), StringTable::kMaxRows) << "the export as before";
    EXPECT_EQ(directory.Cell(columns::kDirectoryLogon, StringTable::kMaxRows - 1), "last");
}

TEST_F(HostileInput, FarTooManyLinesAreRefusedBeforeTheRestIsRead) {
    testsupport::WriteBytes(master, "F;N;L\r\nA;B;alt\r\n");
    testsupport::WriteBytes(ad, "a;Logon\r\nx;alt\r\n");
    ReadCommand(master, ad, employees, directory);

    // As many bytes as the lines a table holds, and one block of reading beyond them.
    constexpr size_t kBound = 2 * size_t{StringTable::kMaxRows} + (size_t{8} << 20);
    for (const bool endlessMaster : {true, false}) {
        const std::string& endless = endlessMaster ? master : ad;
        EndlessLines calls(endless);
        EXPECT_TRUE(
            testsupport::ThrowsError([&] { ReadCommand(master, ad, employees, directory, calls); },
                                     endless, "Zu viele Zeilen: höchstens 1048560"));
        EXPECT_LE(calls.bytesRead, kBound) << "the reading stopped at the limit";
        EXPECT_GT(calls.bytesRead, 2 * size_t{StringTable::kMaxRows});
        EXPECT_EQ(employees.Cell(columns::kLogon, 1), "alt");
        EXPECT_EQ(directory.Cell(columns::kDirectoryLogon, 1), "alt");
        EXPECT_EQ(directory.RowCount(), 2) << "the export as before";
    }
}

TEST_F(HostileInput, ControlAndHighBytesPassThrough) {
    const std::string masterBytes =
        "F;N;L\r\n"
        "A\0B;N\xe4\xff;jan\r\n"  // NUL inside a field, bytes beyond 127
        "C;D\rE;eva\n"            // a lone CR inside a field
        "C;x\x1ay;ute\r\n"        // Ctrl-Z inside a field
        "\x1a"
        "C;Z;zed\r\n"s;  // Ctrl-Z starting a line: the end of the file
    const std::string adBytes =
        "0;L\r\n"
        // NUL and Ctrl-Z alone are blanks; 127 and the bytes above are not.
        "x;jan;;;;;;;;\x80\x81\xfe\xff;\0;\x1a;\t;\xa0;\x7f\r\n"
        "x;eva;;;;;;;;IT\r\n"
        "x;ute;;;;;;;;a\x1a"
        "b\r\n"
        "x;zed;;;;;;;;Z\r\n"s;
    EXPECT_EQ(ReadAndWrite(masterBytes, adBytes),
              kMergedHeaderLine +
                  "A\0B;N\xe4\xff;jan;\"\x80\x81\xfe\xff\";\"\";\"\";\"\";\"\xa0\";\"\x7f\";\r\n"s +
                  "C;DE;eva;\"IT\";" + kNoContacts + "C;x\x1ay;ute;\"a\x1a" + "b\";" + kNoContacts);
    EXPECT_EQ(employees.RowCount(), 4);
}

}  // namespace
}  // namespace staffmerge
