// The workbooks real writers made (testdata/README.md), each sheet's cells compared with what
// LibreOffice shows of it (NAME-SHEET.shown.csv), and the two files that are no workbook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "testsupport/bufferof.h"
#include "testsupport/expecterror.h"
#include "testsupport/ziparchive.h"
#include "workbook/workbook.h"

namespace staffmerge {
namespace {

const std::string kTestData = STAFFMERGE_WORKBOOK_TESTDATA;

// Binary mode keeps an archive's bytes as they are, where text mode may change line ends. A file
// that does not open fails the test but still returns an empty string, so the checks after it run
// on that.
std::string FileBytes(const std::string& name) {
    std::ifstream file(kTestData + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

using testsupport::BufferOf;

using testsupport::ColumnName;

// A cell by its row (from 1) and column (from 0); only cells that show something.
using Cells = std::map<std::pair<int, int>, std::string>;

// The map is ordered by row, then column, so equal cells give equal text whatever order they were
// added in, and a failed comparison shows the cells that differ line by line.
std::string Listed(const Cells& cells) {
    std::string listed;
    for (const auto& [at, text] : cells) {
        listed += ColumnName(at.second) + std::to_string(at.first) + "=" + text + "\n";
    }
    return listed;
}

// LibreOffice's CSV: comma-separated, fields with a comma, quote or line break quoted, a quote
// doubled; a line a row of the sheet.
Cells ShownCells(const std::string& csv) {
    // One pass over the text, with `quoted` telling whether commas and line breaks belong to the
    // field. The line a,"b, ""c""" gives a in column 0 and b, "c" in column 1. Fields are stored
    // at a comma or line break only, so the last row has to end in one too.
    Cells cells;
    int row = 1;
    int column = 0;
    std::string field;
    bool quoted = false;
    // An empty field adds no cell but still moves the column on, so the cells after it keep their
    // place.
    const auto endField = [&] {
        if (!field.empty()) {
            cells[{row, column}] = field;
        }
        field.clear();
        ++column;
    };
    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            // Must come before the test for a closing quote, or the first of two quotes would end
            // the field.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            endField();
            ++row;
            column = 0;
        } else if (c != '\r') {
            field += c;
        }
    }
    return cells;
}

// The shared strings are taken after all rows are read, so the callback keeps each cell's index
// and a copy of its text, and the loop below picks one: an index of 0 or more is looked up in the
// strings, a negative one means the cell's own text.
Cells ReadCells(Workbook& workbook, int sheet) {
    std::vector<std::pair<std::pair<int, int>, std::pair<int32_t, std::string>>> read;
    workbook.ReadRows(sheet, [&](int rowNumber, std::span<const SheetCell> cells) {
        for (const SheetCell& cell : cells) {
            read.push_back({{rowNumber, cell.column}, {cell.sharedString, std::string(cell.text)}});
        }
    });
    const SharedStrings strings = workbook.TakeSharedStrings();
    Cells cells;
    for (const auto& [at, value] : read) {
        const std::string text = value.first >= 0
                                     ? std::string(strings.At(static_cast<size_t>(value.first)))
                                     : value.second;
        // Cells that show nothing are left out, as ShownCells leaves out empty fields; otherwise
        // the two maps would differ on them.
        if (!text.empty()) {
            cells[at] = text;
        }
    }
    return cells;
}

// Where the program shows a cell otherwise than LibreOffice does (testdata/README.md): every date
// and time as ISO whatever its format, and a formula saved without its value as no cell, where
// LibreOffice computes it.
struct Departure {
    const char* workbook;
    const char* sheet;
    int row;
    int column;
    const char* text;  // empty: no cell
};
// Rows count from 1 and columns from 0, as in Cells: {2, 3} is the fourth cell of the second row.
// The openpyxl entries have empty text, so the cells LibreOffice computes there are taken out of
// the expected ones.
constexpr Departure kDepartures[] = {
    {"xlsxwriter", "Mitarbeiter", 2, 3, "2015-03-01"},
    {"xlsxwriter", "Mitarbeiter", 3, 3, "2018-06-15"},
    {"xlsxwriter", "Mitarbeiter", 2, 5, "07:30:00"},
    {"xlsxwriter-constant-memory", "Mitarbeiter", 2, 3, "2015-03-01"},
    {"xlsxwriter-constant-memory", "Mitarbeiter", 3, 3, "2018-06-15"},
    {"xlsxwriter-constant-memory", "Mitarbeiter", 2, 5, "07:30:00"},
    {"openpyxl", "Mitarbeiter", 2, 6, ""},
    {"openpyxl", "Mitarbeiter", 3, 6, ""},
};

// For each workbook and each of its sheets, the cells expected come from the sheet's CSV, changed
// where kDepartures says so, and are compared with those ReadCells returns.
TEST(WorkbookFixtures, EverySheetReadsAsItShows) {
    const struct {
        const char* workbook;
        const char* firstVisible;
    } cases[] = {
        {"libreoffice", "Mitarbeiter"},
        {"xlsxwriter", "Mitarbeiter"},
        {"xlsxwriter-constant-memory", "Mitarbeiter"},
        {"openpyxl", "Mitarbeiter"},
        {"mitarbeiter", "Mitarbeiter"},
        {"ad-benutzer", "Benutzer"},
        {"hr-liste", "Personal"},
        {"google-sheets", "Tabellenblatt1"},
        {"poi", "Export Worksheet"},
    };
    for (const auto& c : cases) {
        const std::string fileName = std::string(c.workbook) + ".xlsx";
        const std::string archive = FileBytes(fileName);
        ASSERT_EQ(ContainerOf(archive), FileContainer::kZipArchive) << fileName;
        // This workbook only counts the sheets and is gone after the line.
        const size_t sheetCount = Workbook(BufferOf(archive), fileName).Sheets().size();
        for (size_t sheet = 0; sheet < sheetCount; ++sheet) {
            // ReadRows reads once: a workbook for each sheet.
            Workbook workbook(BufferOf(archive), fileName);
            const std::string& name = workbook.Sheets()[sheet].name;
            // The first visible sheet is a matter of the whole workbook, so one check is enough.
            if (sheet == 0) {
                EXPECT_EQ(workbook.Sheets()[static_cast<size_t>(workbook.FirstVisibleSheet())].name,
                          c.firstVisible)
                    << fileName;
            }
            // Spaces in a sheet's name are underscores in its file's name: sheet "Export
            // Worksheet" of poi is compared with poi-Export_Worksheet.shown.csv.
            std::string shownName = std::string(c.workbook) + "-" + name + ".shown.csv";
            std::replace(shownName.begin(), shownName.end(), ' ', '_');
            Cells expected = ShownCells(FileBytes(shownName));
            for (const Departure& departure : kDepartures) {
                // Making a std::string of one side compares the characters; two const char* would
                // compare as addresses.
                if (departure.workbook == std::string(c.workbook) && departure.sheet == name) {
                    if (*departure.text == '\0') {
                        expected.erase({departure.row, departure.column});
                    } else {
                        expected[{departure.row, departure.column}] = departure.text;
                    }
                }
            }
            EXPECT_EQ(Listed(ReadCells(workbook, static_cast<int>(sheet))), Listed(expected))
                << shownName;
        }
    }
}

// The two files are refused at different points. The .xls is known by its first bytes, while the
// .ods is a zip archive like an .xlsx, so only the Workbook constructor can tell it apart. The
// container is asserted first to show that each file takes the path meant for it.
TEST(WorkbookFixtures, NoWorkbooksRefused) {
    const std::string xls = FileBytes("old.xls");
    ASSERT_EQ(ContainerOf(xls), FileContainer::kCompoundFile);
    EXPECT_TRUE(testsupport::ThrowsError(
        [&] { RefuseCompoundFile(xls, "old.xls"); }, "old.xls",
        "Alte Excel-Arbeitsmappe (.xls): bitte als .xlsx-Arbeitsmappe oder als CSV speichern"));
    const std::string ods = FileBytes("spreadsheet.ods");
    ASSERT_EQ(ContainerOf(ods), FileContainer::kZipArchive);
    EXPECT_TRUE(testsupport::ThrowsError(
        [&] { Workbook workbook(BufferOf(ods), "spreadsheet.ods"); }, "spreadsheet.ods",
        "OpenDocument-Tabelle (.ods): bitte als .xlsx-Arbeitsmappe oder als CSV speichern"));
}

}  // namespace
}  // namespace staffmerge
