#include "layout/linesofonefield.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/columns.h"
#include "layout/filelayout.h"
#include "layout/firstlines.h"

namespace staffmerge {
namespace {

const std::string kRemark = "Jede Zeile hat, an ';' getrennt, nur ein Feld";

// Files as they are read, with the byte that seems to separate their fields and whether the
// remark is made: only where the header and every one of the first rows hold one field when cut
// at ';' as the table loader cuts them.
TEST(LinesOfOneField, AreSaidOnlyOfLinesThatHoldOneField) {
    const std::string row17 = "a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q\r\n";
    const struct {
        std::string name;
        std::string text;
        InputFile input;
        char separator;  // 0: none seems to
    } cases[] = {
        {"commas", "Firma,Name,Kennung\r\nACME,Anna Alt,anna\r\n", InputFile::kEmployeeList, ','},
        {"a header alone", "Name,Department,mail\n", InputFile::kDirectoryExport, ','},
        {"tabs, a quoted field holding a tab", "Firma\tName\tKennung\r\n\"A\tB\"\tAnna\tanna\r\n",
         InputFile::kEmployeeList, '\t'},
        {"stars", "Name*Kennung*Abteilung\r\nAnna Alt*anna*IT\r\nBob*bob*HR\r\n",
         InputFile::kDirectoryExport, '*'},
        {"bars and commas: the bars cut every line alike",
         "Name|Kennung|Ort\r\nAlt, Anna|anna|Bonn\r\n", InputFile::kDirectoryExport, '|'},
        // A quoted field keeps its ';' when the file is read, so the line is one field.
        {"a quoted ';' in a row cut at commas",
         "Firma,Name,Kennung\r\n\"Meier; Söhne KG\",Eva Gross,egross\r\n", InputFile::kEmployeeList,
         ','},
        {"a last empty field", "Firma,Name,Kennung\r\nACME,Anna Alt,\r\n\r\nACME,,bob\r\n",
         InputFile::kEmployeeList, ','},
        // Rows of 3, 6 and 17 fields below a header of one.
        {"a title line, an empty line, rows of three fields",
         "Mitarbeiterliste, Stand 1.5.2024\r\n\r\nACME;Anna Alt;anna\r\n", InputFile::kEmployeeList,
         0},
        {"a title line, a line of commas, rows of six fields",
         "Liste, Mai\r\nStand, 1.5.\r\na;b;c;d;e;f\r\n", InputFile::kEmployeeList, 0},
        {"a title line, an empty line, rows of seventeen fields",
         "Verzeichnis, Stand Mai\r\n\r\n" + row17 + row17, InputFile::kDirectoryExport, 0},
        {"one field a line, nothing that separates", "Anmeldename\r\nanna\r\nbob\r\n",
         InputFile::kDirectoryExport, 0},
        {"commas that cut the rows unlike the header", "Name,Kennung\r\nAlt, Anna,anna\r\n",
         InputFile::kDirectoryExport, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int tableColumns = c.input == InputFile::kEmployeeList ? columns::kEmployeeColumns
                                                                     : columns::kDirectoryColumns;
        const FileLayout layout = LayoutOf(c.text, c.input, tableColumns, {}, "in.csv");
        EXPECT_FALSE(layout.byName);
        EXPECT_EQ(SeparatorOfLinesOfOneField(layout.firstLines), c.separator);
        EXPECT_EQ(LayoutNotices(layout),
                  c.separator == 0 ? std::vector<std::string>{} : std::vector{kRemark});
    }
}

// What is looked at is bounded whatever the file: the header and a few rows, whole.
TEST(FirstLines, AreTheHeaderAndTheFirstWholeRows) {
    const std::string longRow(70 * 1024, 'x');
    const struct {
        std::string name;
        std::string text;
        size_t start;
        std::vector<std::string> lines;
    } cases[] = {
        {"line ends of either kind, from the start given",
         "BOM\nH;1\r\nr;1\nr;2",
         4,
         {"H;1", "r;1", "r;2"}},
        {"a Ctrl-Z that starts a line ends them", "H\r\nr\r\n\x1Ar2\r\n", 0, {"H", "r"}},
        {"eight rows",
         "H\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n",
         0,
         {"H", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {"a row past the bound is left out", "H\nr\n" + longRow + "\nlast\n", 0, {"H", "r"}},
        {"a header past the bound is cut", longRow + "\nr\n", 0, {longRow.substr(0, 64 * 1024)}},
        {"nothing", "", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstLinesOf(c.text, c.start), c.lines);
    }
}

}  // namespace
}  // namespace staffmerge
