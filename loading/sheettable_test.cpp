#include "loading/sheettable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "errors/error.h"
#include "layout/columns.h"
#include "tablestore/stringtable.h"

namespace staffmerge {
namespace {

// A sheet's row as a test writes it: column and text, a text starting with '#' the shared
// string of that index ("#0").
struct TestCell {
    int column;
    std::string text;
};
struct TestRow {
    int number;
    std::vector<TestCell> cells;
};

SharedStrings SharedOf(const std::vector<std::string>& strings) {
    SharedStrings shared;
    size_t size = 0;
    for (const std::string& s : strings) {
        size += s.size();
    }
    shared.text = ByteBuffer(size);
    shared.text.SetSize(size);
    shared.starts.push_back(0);
    for (const std::string& s : strings) {
        std::memcpy(shared.text.Data() + shared.starts.back(), s.data(), s.size());
        shared.starts.push_back(shared.starts.back() + s.size());
    }
    return shared;
}

SheetTable Read(const std::vector<TestRow>& rows, const std::vector<std::string>& shared,
                InputFile input = InputFile::kEmployeeList) {
    SheetTableBuilder sheet("liste.xlsx");
    for (const TestRow& row : rows) {
        std::vector<SheetCell> cells;
        for (const TestCell& cell : row.cells) {
            SheetCell sheetCell{cell.column, -1, cell.text};
            if (cell.text.starts_with('#')) {
                sheetCell = SheetCell{cell.column, std::stoi(cell.text.substr(1)), {}};
            }
            cells.push_back(sheetCell);
        }
        sheet.Add(row.number, cells);
    }
    const int columns = input == InputFile::kEmployeeList ? columns::kEmployeeTableColumns
                                                          : columns::kDirectoryColumns;
    return sheet.Finish(SharedOf(shared), input, columns, {});
}

std::vector<std::vector<std::string>> CellsOf(const RowBlock& rows, int columns) {
    std::vector<std::vector<std::string>> cells;
    for (int row = 0; row < rows.Rows(); ++row) {
        cells.emplace_back();
        for (int column = 0; column < columns; ++column) {
            cells.back().emplace_back(rows.Cell(column, row));
        }
    }
    return cells;
}

// The header is the first row with a value, wherever it stands; a row the sheet skips is an
// empty row, a cell it skips an empty cell; cells are read as CSV fields are.
TEST(SheetTableBuilder, PlacesRowsByNumberAndReadsCellsAsFields) {
    const SheetTable table = Read(
        {
            {3, {{0, "#0"}, {1, "#1"}, {2, "Anmeldename"}}},
            {4, {{0, "  ACME "}, {1, "Anna"}, {2, "#3"}, {5, "#2"}}},
            {6, {{1, "#2"}, {2, "bert"}}},
        },
        {"Firma", "Name", "Alt,\r\nAnna", " anna\n"});
    EXPECT_EQ(CellsOf(table.rows, 3),
              (std::vector<std::vector<std::string>>{{"Firma", "Name", "Anmeldename"},
                                                     {"ACME", "Anna", "anna"},
                                                     {"", "", ""},
                                                     {"", "Alt,  Anna", "bert"}}));
    EXPECT_EQ(table.layout.headerLine, 3);
    EXPECT_EQ(table.layout.lines.LineOf(3), 6);
    EXPECT_FALSE(table.layout.byName);
    // Once for each column; a shared string read for a column the table does not take still
    // counts for the one that takes it.
    EXPECT_EQ(table.layout.remarks,
              (std::vector<std::string>{
                  "Zeilenumbrüche in Spalte 2 „Name“ als Leerzeichen gelesen",
                  "Zeilenumbrüche in Spalte 3 „Anmeldename“ als Leerzeichen gelesen"}));
    EXPECT_EQ(table.layout.firstLines,
              (std::vector<std::string>{"Firma;Name;Anmeldename", "ACME;Anna;anna;;;Alt,  Anna", "",
                                        ";Alt,  Anna;bert"}));
}

// Read by name, only the columns the layout takes are kept, and a name of parts is composed.
TEST(SheetTableBuilder, KeepsTheColumnsTheHeaderNamesAndComposesNames) {
    const SheetTable table = Read(
        {
            {1, {{0, "Personalnummer"}, {1, "#0"}, {2, "Notiz"}, {3, "#1"}, {4, "Firma"}}},
            {2, {{0, "1001"}, {1, "Anna"}, {2, "\"; egal"}, {3, "#2"}, {4, "ACME"}}},
            {3, {{0, "1002"}, {3, "#2"}}},
        },
        {"Vorname", "Nachname", "Alt"});
    ASSERT_TRUE(table.layout.byName);
    EXPECT_EQ(table.rows.Cell(columns::kCompany, 1), "ACME");
    EXPECT_EQ(table.rows.Cell(columns::kName, 1), "Anna Alt");
    EXPECT_EQ(table.rows.Cell(columns::kName, 2), "Alt");
    EXPECT_EQ(table.rows.Cell(columns::kCompany, 2), "");
}

TEST(SheetTableBuilder, RefusesACellTheMergedFileCannotHoldAndTooManyRows) {
    try {
        (void)Read({{2, {{0, "Firma"}, {1, "Name"}, {2, "Anmeldename"}}},
                    {5, {{0, "ACME"}, {1, "#0"}, {2, "anna"}}}},
                   {"Anna \"; Alt"});
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.FileName(), "liste.xlsx");
        EXPECT_EQ(error.Message(),
                  "Zeile 5: ein Feld enthält \";, das sich im Ergebnis nicht schreiben lässt");
    }
    SheetTableBuilder sheet("liste.xlsx");
    const std::vector<SheetCell> cells = {{0, -1, "x"}};
    sheet.Add(10, cells);
    sheet.Add(10 + StringTable::kMaxRows - 1, cells);
    try {
        sheet.Add(10 + StringTable::kMaxRows, cells);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Message(),
                  "Zu viele Zeilen: höchstens " + std::to_string(StringTable::kMaxRows));
    }
}

// A sheet large enough to be read in pieces alongside each other reads as in one piece: the
// first row refused is named, and a line break in a late row is said for its column.
TEST(SheetTableBuilder, ReadInPiecesItReadsAsInOne) {
    const std::string large(size_t{20} << 20, 'a');
    std::vector<TestRow> rows = {{1, {{0, "Firma"}, {1, "Name"}, {2, "Anmeldename"}}},
                                 {2, {{0, "ACME"}, {1, "#0"}, {2, "anna"}}}};
    for (int number = 3; number <= 40; ++number) {
        rows.push_back({number, {{0, "ACME"}, {1, "Name " + std::to_string(number)}, {2, "x"}}});
    }
    rows[38].cells[2].text = "a\nb";
    SheetTable table = Read(rows, {large});
    EXPECT_EQ(table.rows.Cell(columns::kName, 1).size(), large.size());
    EXPECT_EQ(table.rows.Cell(columns::kLogon, 38), "a b");
    EXPECT_EQ(table.rows.Cell(columns::kName, 39), "Name 40");
    EXPECT_EQ(table.layout.remarks,
              std::vector<std::string>{
                  "Zeilenumbrüche in Spalte 3 „Anmeldename“ als Leerzeichen gelesen"});
    rows[3].cells[1].text = "x\";y";
    rows[36].cells[1].text = "y\";z";
    try {
        (void)Read(rows, {large});
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Message(),
                  "Zeile 4: ein Feld enthält \";, das sich im Ergebnis nicht schreiben lässt");
    }
}

}  // namespace
}  // namespace staffmerge
