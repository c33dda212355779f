#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/batchrun_test.h"
#include "testsupport/convertedremark.h"
#include "testsupport/referencecsv.h"
#include "testsupport/tempdir.h"
#include "texttools/textencoding.h"

namespace staffmerge {
namespace {

using testsupport::Outcome;
using testsupport::ReadBytes;
using testsupport::RunBatchMain;
using testsupport::WriteBytes;

const std::string kWorkbooks = STAFFMERGE_WORKBOOKS;
const std::string kExamples = STAFFMERGE_EXAMPLES;

Outcome RunWith(const std::vector<std::string>& arguments) {
    const std::vector<std::filesystem::path> paths(arguments.begin(), arguments.end());
    return RunBatchMain(paths);
}

// The example export (Windows-1252) in UTF-8, as a workbook's partner that needs no converting.
std::string Utf8ExportIn(const testsupport::TempDir& dir) {
    const std::string file = dir.File("ad-utf8.csv");
    WriteBytes(file, Utf8OfFileText(ReadBytes(kExamples + "/ad-benutzer.csv")));
    return file;
}

// A sheet as LibreOffice shows it (NAME.shown.csv, cut at commas) saved as the CSV file a user
// would save from it: cut at ';', every field quoted, the sheet's leading empty rows left out as
// they are no rows of the table.
std::string SavedAsCsv(const std::string& shown) {
    const testsupport::CsvReading reading = testsupport::ReferenceReadCsv(shown, ',');
    std::string csv;
    for (const testsupport::CsvRecordReading& read : reading.records) {
        const std::vector<std::string>& record = read.fields;
        const bool empty = std::all_of(record.begin(), record.end(),
                                       [](const std::string& field) { return field.empty(); });
        if (csv.empty() && empty) {
            continue;
        }
        for (size_t k = 0; k < record.size(); ++k) {
            std::string field;
            for (const char c : record[k]) {
                field += c == '"' ? std::string("\"\"") : std::string(1, c);
            }
            csv += (k == 0 ? "\"" : ";\"") + field + "\"";
        }
        csv += "\r\n";
    }
    return csv;
}

// Each workbook merges as its cells say: as the same sheet saved as a CSV file and read by name
// too does, byte for byte, and with somebody merged.
TEST(Workbooks, EachMergesAsTheSameCellsSavedAsCsv) {
    const testsupport::TempDir dir;
    const std::string utf8Export = Utf8ExportIn(dir);
    const std::string byPersonnelNumber = testsupport::kSampleFolder + "/hr/ad-powershell.csv";
    const struct {
        const char* workbook;
        const char* shown;
        bool employeeList;
        std::string partner;  // the other input, UTF-8 both
    } cases[] = {
        {"mitarbeiter.xlsx", "mitarbeiter-Mitarbeiter.shown.csv", true, utf8Export},
        {"libreoffice.xlsx", "libreoffice-Mitarbeiter.shown.csv", true, utf8Export},
        {"xlsxwriter.xlsx", "xlsxwriter-Mitarbeiter.shown.csv", true, utf8Export},
        {"xlsxwriter-constant-memory.xlsx", "xlsxwriter-constant-memory-Mitarbeiter.shown.csv",
         true, utf8Export},
        {"openpyxl.xlsx", "openpyxl-Mitarbeiter.shown.csv", true, utf8Export},
        {"google-sheets.xlsx", "google-sheets-Tabellenblatt1.shown.csv", true, utf8Export},
        {"hr-liste.xlsx", "hr-liste-Personal.shown.csv", true, byPersonnelNumber},
        {"ad-benutzer.xlsx", "ad-benutzer-Benutzer.shown.csv", false,
         kWorkbooks + "/mitarbeiter-utf8.csv"},
        {"poi.xlsx", "poi-Export_Worksheet.shown.csv", false, kWorkbooks + "/mitarbeiter-utf8.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workbook);
        const std::string saved = dir.File("saved.csv");
        WriteBytes(saved, SavedAsCsv(ReadBytes(kWorkbooks + "/" + c.shown)));
        const std::string workbook = kWorkbooks + "/" + c.workbook;
        const auto merge = [&](const std::string& input, const std::string& out) {
            return RunWith({"--columns=names", c.employeeList ? input : c.partner,
                            c.employeeList ? c.partner : input, out});
        };
        const Outcome fromWorkbook = merge(workbook, dir.File("out-workbook.csv"));
        const Outcome fromCsv = merge(saved, dir.File("out-csv.csv"));
        EXPECT_EQ(fromWorkbook.status, 0) << fromWorkbook.err;
        EXPECT_EQ(fromCsv.status, 0) << fromCsv.err;
        const std::string merged = ReadBytes(dir.File("out-workbook.csv"));
        EXPECT_EQ(merged, ReadBytes(dir.File("out-csv.csv")));
        EXPECT_GT(std::count(merged.begin(), merged.end(), '\n'), 1) << merged;
    }
}

// A workbook and a UTF-8 CSV file: the merged file of the same list saved as UTF-8, no mark. A
// Windows-1252 export beside a workbook is made UTF-8, and the file is marked as such.
TEST(Workbooks, MergedFileHoldsOneEncoding) {
    const testsupport::TempDir dir;
    const std::string utf8Export = Utf8ExportIn(dir);
    const std::string workbook = kWorkbooks + "/mitarbeiter.xlsx";
    const std::string ansiExport = kExamples + "/ad-benutzer.csv";
    ASSERT_FALSE(IsValidUtf8(ReadBytes(ansiExport)));

    const Outcome asCsv =
        RunWith({kWorkbooks + "/mitarbeiter-utf8.csv", utf8Export, dir.File("csv.csv")});
    const Outcome utf8 = RunWith({workbook, utf8Export, dir.File("utf8.csv")});
    ASSERT_EQ(asCsv.status, 0) << asCsv.err;
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(utf8.out, "Fertig\n");
    EXPECT_EQ(ReadBytes(dir.File("utf8.csv")), ReadBytes(dir.File("csv.csv")));

    const Outcome ansi = RunWith({workbook, ansiExport, dir.File("ansi.csv")});
    EXPECT_EQ(ansi.status, 0) << ansi.err;
    EXPECT_EQ(ansi.out, ansiExport + ": " + testsupport::kConvertedToUtf8Remark + "\n" +
                            dir.File("ansi.csv") +
                            ": in UTF-8 mit Byte-Order-Mark geschrieben, damit Excel und "
                            "Import-Csv es als UTF-8 lesen\nFertig\n");
    EXPECT_EQ(ReadBytes(dir.File("ansi.csv")), "\xEF\xBB\xBF" + ReadBytes(dir.File("csv.csv")));

    // Two workbooks: UTF-8 both, and marked.
    const Outcome both =
        RunWith({workbook, kWorkbooks + "/ad-benutzer.xlsx", dir.File("both.csv")});
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_TRUE(ReadBytes(dir.File("both.csv"))
                    .starts_with("\xEF\xBB\xBF"
                                 "Firma;Name;"));
}

// What is no workbook the program reads is refused with what to do, whichever input it is, and
// nothing is written.
TEST(Workbooks, RefusesWhatItCannotReadAndWritesNothing) {
    const testsupport::TempDir dir;
    const std::string utf8Export = Utf8ExportIn(dir);
    const std::string damaged = dir.File("kaputt.xlsx");
    WriteBytes(damaged, ReadBytes(kWorkbooks + "/mitarbeiter.xlsx").substr(0, 3000));
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {kWorkbooks + "/old.xls",
         "Alte Excel-Arbeitsmappe (.xls): bitte als .xlsx-Arbeitsmappe oder als CSV speichern."},
        {kWorkbooks + "/spreadsheet.ods",
         "OpenDocument-Tabelle (.ods): bitte als .xlsx-Arbeitsmappe oder als CSV speichern."},
        {damaged,
         "Arbeitsmappe beschädigt: kein lesbares Zip-Archiv – bitte neu als .xlsx-Arbeitsmappe "
         "oder als CSV speichern."},
    };
    const std::string out = dir.File("out.csv");
    for (const auto& c : cases) {
        for (const bool asList : {true, false}) {
            SCOPED_TRACE(c.file + (asList ? " as MASTER" : " as AD"));
            const Outcome outcome = RunWith({asList ? c.file : kWorkbooks + "/mitarbeiter-utf8.csv",
                                             asList ? utf8Export : c.file, out});
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.err, "staffmerge-batch: " + c.file + ": " + c.message + "\n");
            EXPECT_FALSE(testsupport::Exists(out));
        }
    }
}

TEST(Workbooks, SheetOptionsChooseTheSheetOrEndTheCall) {
    const testsupport::TempDir dir;
    const std::string utf8Export = Utf8ExportIn(dir);
    const std::string workbook = kWorkbooks + "/libreoffice.xlsx";
    const std::string out = dir.File("out.csv");
    const std::string usage =
        "Aufruf: staffmerge-batch [OPTION]... MASTER AD ZIEL\n"
        "„staffmerge-batch --help“ gibt weitere Informationen.\n";

    const Outcome first = RunWith({workbook, utf8Export, out});
    EXPECT_EQ(first.status, 0);
    EXPECT_TRUE(first.out.starts_with(workbook + ": Blatt „Mitarbeiter“ gelesen (1 von 3)\n"))
        << first.out;
    // The hidden sheet, named in another case.
    const Outcome hidden = RunWith({"--master-sheet=geheim", workbook, utf8Export, out});
    EXPECT_EQ(hidden.status, 0) << hidden.err;
    EXPECT_TRUE(hidden.out.starts_with(workbook + ": Blatt „Geheim“ gelesen (3 von 3)\n"))
        << hidden.out;

    const Outcome unknown = RunWith({"--master-sheet", "Personal", workbook, utf8Export, out});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "staffmerge-batch: " + workbook +
                               ": Kein Blatt „Personal“; die Arbeitsmappe hat „Mitarbeiter“, "
                               "„Abteilungen“, „Geheim“\n" +
                               usage);
    const Outcome notAWorkbook = RunWith({"--ad-sheet=Benutzer", workbook, utf8Export, out});
    EXPECT_EQ(notAWorkbook.status, 2);
    EXPECT_EQ(notAWorkbook.err, "staffmerge-batch: " + utf8Export +
                                    ": Blatt „Benutzer“ genannt, doch die Datei ist keine "
                                    "Arbeitsmappe\n" +
                                    usage);
    const Outcome noName = RunWith({"--ad-sheet=", workbook, utf8Export, out});
    EXPECT_EQ(noName.status, 2);
    EXPECT_EQ(noName.err,
              "staffmerge-batch: Option '--ad-sheet' verlangt einen Blattnamen\n" + usage);
}

}  // namespace
}  // namespace staffmerge
