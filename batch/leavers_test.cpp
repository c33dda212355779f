#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/batchrun_test.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::Outcome;
using testsupport::RunBatchMain;

const std::string kLeavers = testsupport::kSampleFolder + "/leavers";
const std::string kShapes = STAFFMERGE_EXPORT_SHAPES;
const std::string kReportHeader = "Firma;Name;Logon;Austrittsdatum;Konto;Letzte Anmeldung\r\n";

// The counts of --summary, from the first one on.
std::string SummaryOf(const std::string& said) {
    const size_t first = said.find("Mitarbeiter: ");
    return first == std::string::npos ? std::string() : said.substr(first);
}

// --summary as it reads for these counts; `leavers` is the last line's, none for nullptr.
std::string Summary(int employees, int merged, int unclaimed, int enabledUnclaimed,
                    const char* leavers, int duplicates = 0) {
    std::string summary = "Mitarbeiter: " + std::to_string(employees) +
                          "\nZusammengeführt: " + std::to_string(merged) +
                          "\nOhne Verzeichniseintrag: " + std::to_string(employees - merged) +
                          "\ndavon mit ähnlichem Anmeldenamen: 0\nVerzeichniseinträge ohne "
                          "Mitarbeiter: " +
                          std::to_string(unclaimed) + "\n";
    if (enabledUnclaimed >= 0) {
        summary += "Aktive Konten ohne Mitarbeiter: " + std::to_string(enabledUnclaimed) + "\n";
    }
    summary += "Doppelte Anmeldenamen im Verzeichnis: " + std::to_string(duplicates) + "\n";
    if (leavers != nullptr) {
        summary += std::string("Ausgetretene mit aktivem Konto: ") + leavers + "\n";
    }
    return summary + "Fertig\n";
}

// Who of HR's list has left and can still sign in: the report byte for byte and the summary,
// for exit dates (Windows-1252, German dates, ISO dates), status words, dates with slashes whose
// column tells their order or does not, the list of leavers and a day given.
TEST(Leavers, TheReportAndTheSummaryNameLeaversWithAnEnabledAccount) {
    const std::string german = kLeavers + "/mitarbeiter.csv";
    const std::string export_ = kLeavers + "/ad-powershell.csv";
    const std::string slashes = kLeavers + "/employees-slashdates.csv";
    const struct {
        std::string name;
        std::vector<std::string> options;
        std::string employeeList;  // a file, or the bytes of m.csv when it holds a line end
        std::string directoryExport;
        std::string report;  // below the header
        std::string summary;
        std::string notice;  // said of the employee list's dates, if anything
    } cases[] = {
        // Eva left on the 30th of November, Karl in October, with no sign-in since; Anna's
        // account is disabled, Paul has none, Lena leaves in March and Jürgen has no exit date.
        {"exit dates, Windows-1252",
         {"--as-of=2027-01-01"},
         german,
         export_,
         ";Eva Gro\xdf;egross;2026-11-30;aktiv;2026-12-02\r\n"
         ";Karl Bauer;kbauer;2026-10-15;aktiv;\r\n",
         Summary(6, 5, 5, 4, "2"),
         ""},
        // An exit date on the day itself has not passed.
        {"on the day of the exit date",
         {"--as-of=2026-11-30"},
         german,
         export_,
         ";Karl Bauer;kbauer;2026-10-15;aktiv;\r\n",
         Summary(6, 5, 5, 4, "1"),
         ""},
        {"a later day",
         {"--as-of=2027-04-01"},
         german,
         export_,
         ";Eva Gro\xdf;egross;2026-11-30;aktiv;2026-12-02\r\n"
         ";Karl Bauer;kbauer;2026-10-15;aktiv;\r\n"
         ";Lena Schmidt;lschmidt;2027-03-31;aktiv;2027-03-01\r\n",
         Summary(6, 5, 5, 4, "3"),
         ""},
        // Terminated and former, in any case; RETIRED Max's account is disabled, Kim on leave
        // has not left, nor has Jane, who is active.
        {"status words",
         {},
         kLeavers + "/employees-status.csv",
         export_,
         "ACME;John Roe;jroe;;aktiv;2026-11-02\r\nACME;Sam Hoe;shoe;;aktiv;2026-12-15\r\n",
         Summary(5, 5, 5, 4, "2"),
         ""},
        {"slash dates that cannot tell day from month",
         {"--as-of=2027-01-01"},
         slashes,
         export_,
         "",
         Summary(3, 3, 7, 5, "0"),
         "Spalte 4 „Exit Date“: bei Daten wie „05/01/2024“ bleibt offen, ob der Tag oder der "
         "Monat vorn steht; aus dieser Spalte wird kein Austrittsdatum genommen"},
        // The list of leavers HR sends: everyone has left, and no date is taken on a guess.
        {"everyone on the list has left",
         {"--all-left"},
         slashes,
         export_,
         "ACME;Jane Doe;jdoe;;aktiv;2026-12-20\r\nACME;John Roe;jroe;;aktiv;2026-11-02\r\n"
         "ACME;Kim Loe;kloe;;aktiv;2026-12-30\r\n",
         Summary(3, 3, 7, 5, "3"),
         "Spalte 4 „Exit Date“: bei Daten wie „05/01/2024“ bleibt offen, ob der Tag oder der "
         "Monat vorn steht; aus dieser Spalte wird kein Austrittsdatum genommen"},
        // A list in the fixed layout says nothing of leavers, unless everyone has left.
        {"everyone on a list in the fixed layout has left",
         {"--all-left"},
         kShapes + "/mitarbeiter.csv",
         kShapes + "/powershell.csv",
         "Musterfirma GmbH;Juergen Mueller;jmueller;;aktiv;2026-12-15\r\n"
         "\"Meier; Soehne KG\";Eva Gross;egross;;aktiv;2026-12-15\r\n"
         "Musterfirma GmbH;Anna Oez;aoez;;aktiv;2026-12-01\r\n",
         Summary(4, 3, 2, 1, "3", 1),
         ""},
        // 13/01 says the day comes first, so 01/07 is the 1st of July, still ahead.
        {"slash dates whose column puts the day first",
         {"--as-of=2026-06-01"},
         "Logon;Company;Name;Exit Date\r\njdoe;ACME;Jane Doe;13/01/2026\r\n"
         "jroe;ACME;John Roe;05/01/2026\r\nkloe;ACME;Kim Loe;01/07/2026\r\n",
         export_,
         "ACME;Jane Doe;jdoe;2026-01-13;aktiv;2026-12-20\r\n"
         "ACME;John Roe;jroe;2026-01-05;aktiv;2026-11-02\r\n",
         Summary(3, 3, 7, 5, "2"),
         ""},
        {"slash dates whose column puts the month first",
         {"--as-of=2026-06-01"},
         "Logon;Company;Name;Exit Date\r\njdoe;ACME;Jane Doe;01/13/2026\r\n"
         "jroe;ACME;John Roe;07/01/2026\r\n",
         export_,
         "ACME;Jane Doe;jdoe;2026-01-13;aktiv;2026-12-20\r\n",
         Summary(2, 2, 8, 6, "1"),
         ""},
        {"slash dates with the day first and with the month first",
         {"--as-of=2026-06-01"},
         "Logon;Company;Name;Exit Date;Status\r\njdoe;ACME;Jane Doe;13/01/2026;\r\n"
         "jroe;ACME;John Roe;01/13/2026;ausgetreten\r\n",
         export_,
         "ACME;John Roe;jroe;;aktiv;2026-11-02\r\n",
         Summary(2, 2, 8, 6, "1"),
         "Spalte 4 „Exit Date“ hat Daten mit dem Tag vorn („13/01/2026“) und mit dem Monat vorn "
         "(„01/13/2026“); aus dieser Spalte wird kein Austrittsdatum genommen"},
        // A list keyed by personnel number or address names no logon: the report takes the
        // entry's, as the merged file does, the account to disable.
        {"a list keyed by personnel number",
         {"--as-of=2027-01-01"},
         testsupport::kSampleFolder + "/hr/mitarbeiter-personalnummer.csv",
         testsupport::kSampleFolder + "/hr/ad-powershell.csv",
         ";Anna Schmidt;aschmidt;2026-11-30;aktiv;2027-01-02\r\n",
         "Mitarbeiter: 3\nZusammengeführt: 2\nOhne Verzeichniseintrag: 1\ndavon mit ähnlichem "
         "Anmeldenamen: 1\nVerzeichniseinträge ohne Mitarbeiter: 2\nAktive Konten ohne "
         "Mitarbeiter: 1\nDoppelte Anmeldenamen im Verzeichnis: 0\nAusgetretene mit aktivem "
         "Konto: 1\nFertig\n",
         ""},
        {"a list keyed by address",
         {},
         testsupport::kSampleFolder + "/hr/employees-email.csv",
         testsupport::kSampleFolder + "/hr/ad-powershell.csv",
         ";Anna Schmidt;aschmidt;;aktiv;2027-01-02\r\n",
         Summary(3, 2, 2, 1, "1"),
         ""},
        // Without --as-of, today counts: long gone and far ahead whatever the day of the run.
        {"today",
         {},
         "Logon;Firma;Name;Austrittsdatum\r\njdoe;ACME;Jane Doe;1.1.2001\r\n"
         "jroe;ACME;John Roe;31.12.2999\r\n",
         export_,
         "ACME;Jane Doe;jdoe;2001-01-01;aktiv;2026-12-20\r\n",
         Summary(2, 2, 8, 6, "1"),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempDir dir;
        std::string employeeList = c.employeeList;
        if (employeeList.find('\n') != std::string::npos) {
            testsupport::WriteBytes(dir.File("m.csv"), employeeList);
            employeeList = dir.File("m.csv");
        }
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--summary", "--leavers", dir.File("leavers.csv"),
                                       employeeList, c.directoryExport, dir.File("out.csv")});
        const Outcome outcome =
            RunBatchMain(std::vector<std::filesystem::path>(options.begin(), options.end()));
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(testsupport::ReadBytes(dir.File("leavers.csv")), kReportHeader + c.report);
        EXPECT_EQ(SummaryOf(outcome.out), c.summary);
        const size_t notice = outcome.out.find("aus dieser Spalte");
        if (c.notice.empty()) {
            EXPECT_EQ(notice, std::string::npos) << outcome.out;
        } else {
            EXPECT_NE(outcome.out.find(employeeList + ": " + c.notice + "\n"), std::string::npos)
                << outcome.out;
        }
    }
}

// A list in the fixed layout names no exit date or status: --summary is as it always was.
TEST(Leavers, AListThatSaysNothingOfLeaversAddsNoCount) {
    const testsupport::TempDir dir;
    const std::vector<std::filesystem::path> arguments = {"--summary", kShapes + "/mitarbeiter.csv",
                                                          kShapes + "/powershell.csv",
                                                          dir.File("out.csv")};
    const Outcome outcome = RunBatchMain(arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(SummaryOf(outcome.out), Summary(4, 3, 2, 1, nullptr, 1));
}

TEST(Leavers, ABadDayOrAReportOnAnotherFileOfTheRunIsRefused) {
    const testsupport::TempDir dir;
    const std::string master = kLeavers + "/mitarbeiter.csv";
    const std::string ad = kLeavers + "/ad-powershell.csv";
    const struct {
        std::vector<std::string> options;
        std::string problem;
    } cases[] = {
        {{"--as-of=2027-02-29"},
         "ungültiges Datum '2027-02-29' für '--as-of': erwartet JJJJ-MM-TT"},
        {{"--as-of", "1.1.2027"}, "ungültiges Datum '1.1.2027' für '--as-of': erwartet JJJJ-MM-TT"},
        {{"--as-of="}, "Option '--as-of' verlangt ein Datum"},
        {{"--all-left=yes"}, "Option '--all-left' erlaubt kein Argument"},
        {{"--leavers", master},
         "der Bericht von --leavers '" + master + "' ist dieselbe Datei wie MASTER '" + master +
             "'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {master, ad, dir.File("out.csv")});
        const Outcome outcome =
            RunBatchMain(std::vector<std::filesystem::path>(options.begin(), options.end()));
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), "staffmerge-batch: " + c.problem);
        EXPECT_FALSE(testsupport::Exists(dir.File("out.csv")));
    }
}

}  // namespace
}  // namespace staffmerge
