#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/encodingerror.h"
#include "layout/columns.h"
#include "loading/readcommand.h"
#include "loading/tableloader.h"
#include "loading/workbookrows.h"
#include "tablestore/stringtable.h"
#include "testsupport/convertedremark.h"
#include "testsupport/expecterror.h"
#include "testsupport/faultycalls.h"
#include "testsupport/tempdir.h"
#include "testsupport/ziparchive.h"

namespace staffmerge {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows CellsOf(const StringTable& table, int columns) {
    Rows rows;
    for (int row = 0; row < table.RowCount(); ++row) {
        rows.emplace_back();
        for (int column = 0; column < columns; ++column) {
            rows.back().emplace_back(table.Cell(column, row));
        }
    }
    return rows;
}

// A workbook of one sheet "Liste" whose rows are `rows`, with `shared` as its shared strings.
std::string WorkbookOf(const std::string& rows, const std::string& shared,
                       std::vector<std::string> otherSheets = {}) {
    testsupport::WorkbookContent content;
    content.sheets.push_back({"Liste", testsupport::WorksheetXml(rows), ""});
    for (const std::string& name : otherSheets) {
        content.sheets.push_back({name, testsupport::WorksheetXml(""), ""});
    }
    content.sharedStrings = testsupport::SharedStringsXml(shared);
    return testsupport::ZipArchiveOf(testsupport::WorkbookEntries(content));
}

const std::string kListRows =
    "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"s\"><v>1</v></c>"
    "<c r=\"C2\" t=\"inlineStr\"><is><t>Anmeldename</t></is></c></row>"
    "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>2</v></c><c r=\"B3\" t=\"s\"><v>3</v></c>"
    "<c r=\"C3\" t=\"s\"><v>4</v></c></row>"
    "<row r=\"5\"><c r=\"C5\"><v>1001</v></c></row>";
const std::string kListShared =
    "<si><t>Firma</t></si><si><t>Name</t></si><si><t>Meier; Söhne</t></si>"
    "<si><t>Eva \"Evi\" Groß</t></si><si><t>egross</t></si>";

// The first bytes decide, however few a read hands out; an archive's bytes count as no lines,
// so no line limit holds them, and a short file is still checked for its encoding.
TEST(ReadSourceFile, TellsAnArchiveByItsFirstBytesBeforeCountingLines) {
    const testsupport::TempDir dir;
    const std::string file = dir.File("in");
    testsupport::FaultyCalls calls(testsupport::FaultyCalls::Call::kNone, 0);
    calls.maxRead = 3;
    const std::string manyLines(2 * static_cast<size_t>(StringTable::kMaxRows), '\n');
    testsupport::WriteBytes(file, "PK\x03\x04" + manyLines);
    const SourceText archive = ReadSourceFile(file, calls);
    EXPECT_EQ(archive.container, FileContainer::kZipArchive);
    EXPECT_EQ(archive.size, 4 + manyLines.size());
    EXPECT_EQ(archive.lines, 0);

    testsupport::WriteBytes(file, "a;b\n");
    const SourceText text = ReadSourceFile(file, calls);
    EXPECT_EQ(text.container, FileContainer::kText);
    EXPECT_EQ(text.lines, 1);

    testsupport::WriteBytes(file,
                            "\xFF\xFE"
                            "a");
    EXPECT_THROW((void)ReadSourceFile(file, calls), EncodingError);
}

class WorkbookReadTest : public ::testing::Test {
protected:
    void Read(const std::string& employeeList, const std::string& directoryExport,
              const ColumnRules& rules = {}) {
        testsupport::WriteBytes(listFile, employeeList);
        testsupport::WriteBytes(exportFile, directoryExport);
        layouts =
            ReadCommand(listFile, exportFile, employees, directory, RealSystemCalls(), {}, rules);
    }

    testsupport::TempDir dir;
    std::string listFile = dir.File("liste.xlsx");
    std::string exportFile = dir.File("ad.csv");
    StringTable employees{columns::kEmployeeTableColumns};
    StringTable directory{columns::kDirectoryColumns};
    ReadLayouts layouts;
};

TEST_F(WorkbookReadTest, ReadsTheSheetFromItsFirstRowWithAValue) {
    Read(WorkbookOf(kListRows, kListShared), "Name;Logon\r\nEva;egross\r\n");
    EXPECT_EQ(CellsOf(employees, 3), (Rows{{"Firma", "Name", "Anmeldename"},
                                           {"Meier; Söhne", "Eva \"Evi\" Groß", "egross"},
                                           {"", "", ""},
                                           {"", "", "1001"}}));
    EXPECT_EQ(layouts.employeeList.lines.LineOf(3), 5);
    EXPECT_EQ(LayoutNotices(layouts.employeeList), std::vector<std::string>{});
    EXPECT_EQ(directory.RowCount(), 2);
}

TEST_F(WorkbookReadTest, SaysTheSheetReadAndReadsTheOneNamed) {
    Read(WorkbookOf(kListRows, kListShared, {"Leer"}), "Name;Logon\r\n");
    EXPECT_EQ(LayoutNotices(layouts.employeeList),
              std::vector<std::string>{"Blatt „Liste“ gelesen (1 von 2)"});
    ColumnRules rules;
    rules.sheets.push_back({InputFile::kEmployeeList, "leer"});
    Read(WorkbookOf(kListRows, kListShared, {"Leer"}), "Name;Logon\r\n", rules);
    // An empty sheet, as an empty file: no rows beyond the header row.
    EXPECT_EQ(employees.RowCount(), 1);
    EXPECT_EQ(LayoutNotices(layouts.employeeList),
              std::vector<std::string>{"Blatt „Leer“ gelesen (2 von 2)"});
}

// A workbook that fails, or names a cell no merged file can hold, leaves the tables as any
// failed Read does: the employee list's both, the export's the directory.
TEST_F(WorkbookReadTest, AFailingWorkbookLeavesTheTablesAsAnyFailedRead) {
    Read("Firma;Name;Logon\r\nACME;Anna;anna\r\n", "Name;Logon\r\nAnna;anna\r\n");
    const Rows listBefore = CellsOf(employees, 3);
    const Rows exportBefore = CellsOf(directory, 2);
    const std::string refused = WorkbookOf(
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Firma</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>x\";y</t></is></c></row>",
        "");
    const std::string damaged = WorkbookOf(kListRows, kListShared).substr(0, 200);
    for (const std::string& workbook : {refused, damaged}) {
        EXPECT_ANY_THROW(Read(workbook, "Name;Logon\r\nNeu;neu\r\n"));
        EXPECT_EQ(CellsOf(employees, 3), listBefore);
        EXPECT_EQ(CellsOf(directory, 2), exportBefore);
        EXPECT_ANY_THROW(Read("Firma;Name;Logon\r\nACME;Anna;anna\r\n", workbook));
        EXPECT_EQ(CellsOf(directory, 2), exportBefore);
    }
    // Beside a workbook that fails, the list is loaded as its file has it, not made UTF-8: the
    // directory it is merged with keeps what it held.
    EXPECT_ANY_THROW(Read("Firma;Name;Logon\r\nACME;J\xFCrgen;j\r\n", damaged));
    EXPECT_EQ(CellsOf(employees, 3)[1][1], "J\xFCrgen");
    EXPECT_TRUE(testsupport::ThrowsError(
        [&] { Read(refused, "Name;Logon\r\n"); }, listFile,
        "Zeile 2: ein Feld enthält \";, das sich im Ergebnis nicht schreiben lässt"));
}

// Beside a workbook, a CSV file that is no UTF-8 is made UTF-8, its header names too; a UTF-8
// one stays byte for byte as it was.
TEST_F(WorkbookReadTest, ACsvFileBesideAWorkbookIsMadeUtf8) {
    const std::string workbook = WorkbookOf(kListRows, kListShared);
    Read(workbook,
         "Name;Logon;Stra\xDF"
         "e\r\nJ\xFCrgen;egross;x\r\n");
    EXPECT_EQ(CellsOf(directory, 3),
              (Rows{{"Name", "Logon", "Straße"}, {"Jürgen", "egross", "x"}}));
    EXPECT_TRUE(layouts.directoryExport.convertedToUtf8);
    EXPECT_EQ(LayoutNotices(layouts.directoryExport),
              std::vector<std::string>{testsupport::kConvertedToUtf8Remark});

    Read(workbook, "Name;Logon\r\nJürgen;egross\r\n");
    EXPECT_EQ(CellsOf(directory, 2), (Rows{{"Name", "Logon"}, {"Jürgen", "egross"}}));
    EXPECT_FALSE(layouts.directoryExport.convertedToUtf8);

    // The employee list beside a workbook export, and two CSV files as they came.
    testsupport::WriteBytes(listFile, "Firma;Name;Logon\r\nM\xFCller;J;j\r\n");
    const std::string exportWorkbook = dir.File("ad.xlsx");
    testsupport::WriteBytes(exportWorkbook, workbook);
    layouts = ReadCommand(listFile, exportWorkbook, employees, directory);
    EXPECT_EQ(employees.Cell(columns::kCompany, 1), "Müller");
    Read("Firma;Name;Logon\r\nM\xFCller;J;j\r\n", "Name;Logon\r\nJ\xFCrgen;j\r\n");
    EXPECT_EQ(employees.Cell(columns::kCompany, 1), "M\xFCller");
    EXPECT_FALSE(layouts.employeeList.convertedToUtf8);
}

}  // namespace
}  // namespace staffmerge
