#include "loading/readcommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/encodingerror.h"
#include "errors/error.h"
#include "errors/ioerror.h"
#include "testsupport/descriptors.h"
#include "testsupport/faultycalls.h"
#include "testsupport/ioerrorcode.h"
#include "testsupport/systemerrors.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

class ReadCommandTest : public ::testing::Test {
protected:
    ReadCommandTest() {
        testsupport::WriteBytes(master, "Firma;Name;Logon\r\nACME;Jan;jan\r\n");
        testsupport::WriteBytes(ad, "a;Logon;c\r\nx;jan;y\r\nx;eva;y\r\n");
    }

    // The code and file of the error the command throws; code 0 when it throws none.
    std::pair<int, std::string> Read(const std::string& masterFile, const std::string& adFile) {
        try {
            ReadCommand(masterFile, adFile, employees, directory);
        } catch (const IoError& error) {
            return {error.Code(), error.FileName()};
        }
        return {0, ""};
    }

    testsupport::TempDir dir;
    std::string master = dir.File("master.csv");
    std::string ad = dir.File("ad.csv");
    std::string missing = dir.File("missing.csv");
    StringTable employees{3};
    StringTable directory{15};
};

TEST_F(ReadCommandTest, LoadsBothFiles) {
    EXPECT_EQ(Read(master, ad).first, 0);
    EXPECT_EQ(employees.RowCount(), 2);
    EXPECT_EQ(employees.Cell(2, 1), "jan");
    EXPECT_EQ(directory.RowCount(), 3);
    EXPECT_EQ(directory.Cell(1, 2), "eva");
    EXPECT_EQ(directory.Cell(14, 2), "");
}

TEST_F(ReadCommandTest, MissingEmployeeListChangesNeitherTable) {
    EXPECT_EQ(Read(missing, ad), std::make_pair(iocode::kFileNotFound, missing));
    EXPECT_EQ(employees.RowCount(), 5);
    EXPECT_EQ(directory.RowCount(), 5);
    EXPECT_EQ(directory.Cell(1, 1), "");
}

TEST_F(ReadCommandTest, MissingExportLeavesEmployeeListLoaded) {
    EXPECT_EQ(Read(master, missing), std::make_pair(iocode::kFileNotFound, missing));
    EXPECT_EQ(employees.RowCount(), 2);
    EXPECT_EQ(employees.Cell(2, 1), "jan");
    EXPECT_EQ(directory.RowCount(), 5);
    EXPECT_EQ(directory.Cell(1, 1), "");
}

TEST_F(ReadCommandTest, LoadingTwiceIsLikeLoadingOnce) {
    ASSERT_EQ(Read(master, ad).first, 0);
    ASSERT_EQ(Read(master, ad).first, 0);
    EXPECT_EQ(employees.RowCount(), 2);
    EXPECT_EQ(directory.RowCount(), 3);
    EXPECT_EQ(directory.Cell(1, 1), "jan");
}

TEST_F(ReadCommandTest, TellsOfEachTableThatChangedOnceItHasChanged) {
    const std::string utf16Ad = dir.File("utf16-ad.csv");
    testsupport::WriteBytes(utf16Ad, "\xFF\xFE");
    const struct {
        const char* what;
        std::string master;
        std::string ad;
        std::vector<std::string> told;
    } cases[] = {
        {"both read", master, ad, {"employees: 2 rows, jan", "directory: 3 rows, eva"}},
        {"the export missing", master, missing, {"employees: 2 rows, jan"}},
        {"the export in UTF-16", master, utf16Ad, {"employees: 2 rows, jan"}},
        {"the employee list missing", missing, ad, {}},
    };
    for (const auto& c : cases) {
        // Fresh tables: five empty rows, so that what the hook sees shows whether it came after
        // the change.
        employees = StringTable(3);
        directory = StringTable(15);
        std::vector<std::string> told;
        const TableChanged changed = [&](const StringTable& table, const FileLayout&) {
            const std::string rows = std::to_string(table.RowCount()) + " rows, ";
            if (&table == &employees) {
                told.push_back("employees: " + rows + std::string(table.Cell(2, 1)));
            } else if (&table == &directory) {
                told.push_back("directory: " + rows + std::string(table.Cell(1, 2)));
            } else {
                told.emplace_back("a table of neither");
            }
        };
        try {
            ReadCommand(c.master, c.ad, employees, directory, RealSystemCalls(), changed);
        } catch (const Error&) {
            // The failure itself is other tests' business.
        }
        EXPECT_EQ(told, c.told) << c.what;
    }
}

// All a table shows and holds: its row counts and every cell of the first `rows` rows.
struct TableState {
    int rowCount;
    int fixedRows;
    std::vector<std::string> cells;
    bool operator==(const TableState&) const = default;
};

TableState StateOf(const StringTable& table, int rows) {
    TableState state{table.RowCount(), table.FixedRows(), {}};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < table.ColumnCount(); ++column) {
            state.cells.emplace_back(table.Cell(column, row));
        }
    }
    return state;
}

TEST_F(ReadCommandTest, FailureAtAnyCallLeavesTheTableBeingReadAsItWas) {
    // The tables hold an earlier load, with more rows than the new files, so that a partial
    // load would show in the rows either file reaches.
    const std::string oldMaster = dir.File("old-master.csv");
    const std::string oldAd = dir.File("old-ad.csv");
    std::string employeeLines = "Firma;Name;Logon\r\n";
    std::string directoryLines = "h;Logon\r\n";
    for (int i = 0; i < 40; ++i) {
        employeeLines += "Neu;Person " + std::to_string(i) + ";p" + std::to_string(i) + "\r\n";
        directoryLines += "x;p" + std::to_string(i) + ";;;;;;;;IT;;;;;p@firma.de\r\n";
    }
    testsupport::WriteBytes(master, employeeLines);
    testsupport::WriteBytes(ad, directoryLines);
    testsupport::WriteBytes(oldMaster, employeeLines + employeeLines);
    testsupport::WriteBytes(oldAd, "alt;alt\r\n" + directoryLines + directoryLines);
    constexpr int kRows = 90;

    const auto loadOld = [&] {
        employees = StringTable(3);
        directory = StringTable(15);
        ReadCommand(oldMaster, oldAd, employees, directory);
    };
    loadOld();
    const TableState oldEmployees = StateOf(employees, kRows);
    const TableState oldDirectory = StateOf(directory, kRows);
    testsupport::FaultyCalls clean(testsupport::FaultyCalls::Call::kNone, 0);
    clean.maxRead = 97;
    ReadCommand(master, ad, employees, directory, clean);
    const TableState newEmployees = StateOf(employees, kRows);
    ASSERT_NE(newEmployees, oldEmployees);

    using Call = testsupport::FaultyCalls::Call;
    for (const Call call : {Call::kOpen, Call::kStatus, Call::kRead, Call::kClose}) {
        for (int point = 0; point < clean.Made(call); ++point) {
            loadOld();
            const int descriptors = testsupport::OpenDescriptorCount();
            testsupport::FaultyCalls calls(call, testsupport::systemerror::kReadFault, point);
            calls.maxRead = 97;
            const int code = testsupport::IoErrorCode(
                [&] { ReadCommand(master, ad, employees, directory, calls); });
            const std::string where = std::string(testsupport::FaultyCalls::NameOf(call)) +
                                      " number " + std::to_string(point);
            EXPECT_EQ(code, iocode::kReadFault) << where;
            EXPECT_EQ(testsupport::OpenDescriptorCount(), descriptors) << where;
            // The employee list is complete before the export is opened.
            EXPECT_EQ(StateOf(employees, kRows),
                      calls.failedFile == master ? oldEmployees : newEmployees)
                << where;
            EXPECT_EQ(StateOf(directory, kRows), oldDirectory) << where;
        }
    }
}

// ASCII text as UTF-16 in the given byte order, behind its byte-order mark.
std::string Utf16(std::string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

TEST_F(ReadCommandTest, Utf16InputIsRefusedAndLeavesTheTablesAsAnyFailedRead) {
    const std::string utf16Master = dir.File("utf16-master.csv");
    const std::string utf16Ad = dir.File("utf16-ad.csv");
    constexpr size_t kWhole = static_cast<size_t>(-1);
    const struct {
        const char* what;
        bool bigEndian;
        bool employeeList;  // else the export
        size_t maxRead;     // 1: the mark's two bytes come in two reads
    } cases[] = {
        {"employee list, FF FE", false, true, kWhole},
        {"employee list, FE FF", true, true, kWhole},
        {"export, FF FE", false, false, kWhole},
        {"export, FE FF", true, false, kWhole},
        {"employee list, FF FE a byte a read", false, true, 1},
        {"export, FE FF a byte a read", true, false, 1},
    };
    for (const auto& c : cases) {
        testsupport::WriteBytes(utf16Master,
                                Utf16("Firma;Name;Logon\r\nNeu;Ute;ute\r\n", c.bigEndian));
        testsupport::WriteBytes(utf16Ad, Utf16("a;Logon\r\nx;ute\r\n", c.bigEndian));
        employees = StringTable(3);
        directory = StringTable(15);
        ASSERT_EQ(Read(master, ad).first, 0);
        const TableState oldEmployees = StateOf(employees, 3);
        const TableState oldDirectory = StateOf(directory, 3);
        const std::string failing = c.employeeList ? utf16Master : utf16Ad;
        const int descriptors = testsupport::OpenDescriptorCount();
        testsupport::FaultyCalls calls(testsupport::FaultyCalls::Call::kNone, 0);
        calls.maxRead = c.maxRead;
        try {
            ReadCommand(c.employeeList ? utf16Master : master, c.employeeList ? ad : utf16Ad,
                        employees, directory, calls);
            ADD_FAILURE() << c.what << ": read";
        } catch (const EncodingError& error) {
            EXPECT_EQ(error.FileName(), failing) << c.what;
            EXPECT_EQ(error.Message(),
                      "Datei ist UTF-16-kodiert: bitte als ANSI- oder UTF-8-Text speichern")
                << c.what;
            EXPECT_EQ(error.Encoding(), c.bigEndian ? ForeignEncoding::kUtf16BigEndian
                                                    : ForeignEncoding::kUtf16LittleEndian)
                << c.what;
        }
        EXPECT_EQ(testsupport::OpenDescriptorCount(), descriptors) << c.what;
        // A failing export leaves the employee list loaded, here the same one as before.
        EXPECT_EQ(StateOf(employees, 3), oldEmployees) << c.what;
        EXPECT_EQ(StateOf(directory, 3), oldDirectory) << c.what;
    }
}

TEST_F(ReadCommandTest, Utf8ByteOrderMarkIsLoadedIntoTheHeaderRow) {
    testsupport::WriteBytes(master,
                            "\xEF\xBB\xBF"
                            "Firma;Name;Logon\r\nACME;Jan;jan\r\n");
    testsupport::WriteBytes(ad,
                            "\xEF\xBB\xBF"
                            "a;Logon\r\nx;jan\r\n");
    ASSERT_EQ(Read(master, ad).first, 0);
    EXPECT_EQ(employees.Cell(0, 0),
              "\xEF\xBB\xBF"
              "Firma");
    EXPECT_EQ(employees.Cell(2, 1), "jan");
    EXPECT_EQ(directory.Cell(1, 1), "jan");
}

}  // namespace
}  // namespace staffmerge
