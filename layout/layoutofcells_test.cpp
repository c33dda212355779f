/*
 * Checks how a spreadsheet's header row, handed over as separate cells, is laid out by
 * LayoutOfCells. Where a header could also be a line of text, the cells are laid out beside the
 * same names joined at ';' and given to LayoutOf, and the two results are compared. The other
 * tests cover what differs for a sheet: cells that are not cut further, row numbers counted from
 * the header's row, and first lines built up row by row with AddLineOfCells. A column asked for by
 * name but absent from the header has to end in an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "layout/columns.h"
#include "layout/filelayout.h"
#include "layout/firstlines.h"

namespace staffmerge {
namespace {

// Both layout calls get this same width, so a column mapping that differs between them cannot come
// from the table's size.
int TableColumnsOf(InputFile input) {
    return input == InputFile::kEmployeeList ? columns::kEmployeeTableColumns
                                             : columns::kDirectoryColumns;
}

// The file name given here is the one the refusal test expects back from the error.
FileLayout CellsLayout(const std::vector<std::string_view>& header, InputFile input,
                       const ColumnRules& rules = {}, int headerRow = 1) {
    return LayoutOfCells(header, headerRow, input, TableColumnsOf(input), rules, "liste.xlsx");
}

// A sheet's header row decides as the same names on a line cut at ';' do: the text path is the
// reference, and each case says which way it goes, so that both cannot drift off together.
TEST(LayoutOfCells, DecidesAsTheSameHeaderLineDoes) {
    // Several cases sit at the edges of MovesOffTheFixedLayout. "Firma;Name;Kennung;E-Mail" names
    // an HR key but no logon, and stays by position because a column stands at its fixed place;
    // the list that starts with "Personalnummer" has none there, so it goes by name. The long
    // export keeps its logon name and contact columns in place, which outweighs the role names in
    // its free columns.
    const struct {
        std::string name;
        std::vector<std::string_view> header;
        InputFile input;
        ColumnRules rules;
        bool byName;
    } cases[] = {
        {"the employee list's fixed layout, its logon column under a name of its own",
         {"Firma", "Name", "Kennung", "E-Mail"},
         InputFile::kEmployeeList,
         {},
         false},
        {"a fixed-layout export whose free columns carry role names",
         {"Name", "SamAccountName", "Title", "N", "B", "S", "O", "P", "L", "Department",
          "Job Title", "Manager", "Telephone", "Mobile", "Mail"},
         InputFile::kDirectoryExport,
         {},
         false},
        {"a single name says nothing of where the columns stand",
         {"SamAccountName"},
         InputFile::kDirectoryExport,
         {},
         false},
        {"an Export-Excel report of Get-ADUser",
         {"SamAccountName", "Department", "Title", "Manager", "telephoneNumber", "mobile", "mail"},
         InputFile::kDirectoryExport,
         {},
         true},
        {"HR's list by personnel number, the name in parts",
         {"Personalnummer", "Vorname", "Nachname", "Firma"},
         InputFile::kEmployeeList,
         {},
         true},
        {"the logon off its place, with the name's parts",
         {"Benutzername", "Vorname", "Zweiter Vorname", "Nachname", "Firma", "Austrittsdatum"},
         InputFile::kEmployeeList,
         {},
         true},
        {"a column named for the logon",
         {"Firma", "Name", "Konto"},
         InputFile::kEmployeeList,
         {ColumnRule::kAuto, {{InputFile::kEmployeeList, "logon", "Konto"}}, {}},
         true},
        {"by position on request, though the header names the logon elsewhere",
         {"SamAccountName", "Department", "Title", "Manager", "telephoneNumber", "mobile", "mail"},
         InputFile::kDirectoryExport,
         {ColumnRule::kByPosition, {}, {}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line;
        for (const std::string_view cell : c.header) {
            // A plain join is enough because no cell here holds ';' or a quote and no header
            // starts with an empty cell. An empty first cell would get no ';' after it, and the
            // names behind it would move one column to the left.
            line += (line.empty() ? "" : ";") + std::string(cell);
        }
        const FileLayout text =
            LayoutOf(line + "\r\n", c.input, TableColumnsOf(c.input), c.rules, "liste.xlsx");
        const FileLayout cells = CellsLayout(c.header, c.input, c.rules);
        EXPECT_EQ(cells.byName, c.byName);
        EXPECT_EQ(text.byName, c.byName);
        EXPECT_EQ(cells.fileColumnOf, text.fileColumnOf);
        EXPECT_EQ(cells.headerNames, text.headerNames);
        // Only the number of name parts is compared, not which columns they are.
        EXPECT_EQ(cells.nameParts.size(), text.nameParts.size());
        EXPECT_EQ(LayoutNotices(cells), LayoutNotices(text));
        EXPECT_TRUE(cells.fromSheet);
        EXPECT_FALSE(cells.quotedAsWritten);
    }
}

// What only a line of text can be: a cell is one name whatever it holds, and no row is the type
// line or a line of one field cut at some other byte.
TEST(LayoutOfCells, TakesEachCellAsOneNameWhateverItHolds) {
    const struct {
        std::string name;
        std::vector<std::string_view> header;
        std::vector<std::string> headerNames;
    } cases[] = {
        {"names joined by commas in one cell",
         {"SamAccountName,Department,Title,mail"},
         {"SamAccountName,Department,Title,mail"}},
        {"names joined by ';' in one cell", {"Firma;Name;Anmeldename"}, {"Firma;Name;Anmeldename"}},
        {"PowerShell's type line in the first cell",
         {"#TYPE Microsoft.ActiveDirectory.Management.ADUser"},
         {"#TYPE Microsoft.ActiveDirectory.Management.ADUser"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileLayout layout = CellsLayout(c.header, InputFile::kEmployeeList);
        // With the separator at ';' and the header at offset 0, neither the commas nor the type
        // line has been acted on.
        EXPECT_FALSE(layout.byName);
        EXPECT_EQ(layout.separator, ';');
        EXPECT_EQ(layout.headerStart, 0u);
        EXPECT_EQ(layout.headerNames, c.headerNames);
        // The lone cell of the first case, taken as a line, has one field at ';' and four at ',',
        // so SeparatorOfLinesOfOneField would return ','. The remark must still stay away for a
        // sheet.
        EXPECT_EQ(LayoutNotices(layout), std::vector<std::string>{});
    }
}

// Index 0 is the header itself, so with the header in row 4 index 3 is row 4 + 3 = 7. This has to
// hold whichever rule finds the columns.
TEST(LayoutOfCells, CountsRowsFromTheSheetsHeaderRow) {
    for (const ColumnRule rule :
         {ColumnRule::kAuto, ColumnRule::kByName, ColumnRule::kByPosition}) {
        const FileLayout layout = CellsLayout({"Firma", "Name", "Anmeldename"},
                                              InputFile::kEmployeeList, {rule, {}, {}}, 4);
        EXPECT_EQ(layout.headerLine, 4);
        EXPECT_EQ(layout.lines.LineOf(0), 4);
        EXPECT_EQ(layout.lines.LineOf(3), 7);
    }
}

// A column named in the rules replaces the role's own names in RoleColumnsOf, so the missing "UPN"
// leaves the role without a column and "Logon" is not tried in its place.
TEST(LayoutOfCells, RefusesAColumnNamedForARoleThatTheHeaderLacks) {
    const ColumnRules rules{ColumnRule::kAuto, {{InputFile::kEmployeeList, "logon", "UPN"}}, {}};
    try {
        (void)CellsLayout({"Firma", "Name", "Logon"}, InputFile::kEmployeeList, rules);
        FAIL() << "no error";
    } catch (const ColumnNotFoundError& error) {
        EXPECT_EQ(error.FileName(), "liste.xlsx");
        // The message calls the role by its German display name, not by the key "logon" used in
        // the rules.
        EXPECT_EQ(error.Message(), "Keine Spalte „UPN“ in der Kopfzeile, genannt für Anmeldename");
    }
}

// The nobody-merged line reads the first lines as a file saved from the sheet would have them.
TEST(LayoutOfCells, FirstLinesAreTheRowsJoinedAtSemicolonsQuotedWhereNeeded) {
    // The layout already holds the header as its first line, so the rows added below follow it.
    FileLayout layout = CellsLayout({"Firma", "", "Name; Vorname"}, InputFile::kEmployeeList);
    const std::vector<std::vector<std::string_view>> rows = {
        {"ACME", "sagt \"hallo\"", "Alt; Anna"},
        {},
        {"", "anna"},
    };
    for (const auto& row : rows) {
        AddLineOfCells(layout.firstLines, row);
    }
    // A row without cells still adds an empty line, and an empty first cell keeps its ';', as in
    // ";anna". Quotes inside a cell are doubled before the cell is wrapped in quotes.
    EXPECT_EQ(layout.firstLines,
              (std::vector<std::string>{"Firma;;\"Name; Vorname\"",
                                        "ACME;\"sagt \"\"hallo\"\"\";\"Alt; Anna\"", "", ";anna"}));
    // No more rows than FirstLinesOf keeps of a file.
    std::string text;
    for (int row = 0; row < 20; ++row) {
        text += "a;b\n";
    }
    // Starting from an empty vector, the first row added takes the header's place and eight more
    // follow. Both sides therefore end at nine lines out of twenty.
    std::vector<std::string> lines;
    for (int row = 0; row < 20; ++row) {
        AddLineOfCells(lines, std::vector<std::string_view>{"a", "b"});
    }
    EXPECT_EQ(lines, FirstLinesOf(text, 0));
}

}  // namespace
}  // namespace staffmerge
