#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/batchrun_test.h"
#include "testsupport/fixedlayoutfiles.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::Outcome;
using testsupport::RunBatchMain;

const std::string kShapes = STAFFMERGE_EXPORT_SHAPES;

std::string Shape(const std::string& name) {
    return kShapes + "/" + name;
}

Outcome Merge(std::vector<std::string> options, const std::string& master, const std::string& ad,
              const std::string& target) {
    options.insert(options.end(), {Shape(master), Shape(ad), target});
    const std::vector<std::filesystem::path> arguments(options.begin(), options.end());
    return RunBatchMain(arguments);
}

TEST(ColumnsByName, FilesInTheFixedLayoutMergeAsTheyDoByPosition) {
    for (const testsupport::FixedLayoutPair& pair : testsupport::FixedLayoutPairs()) {
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{}, std::vector<std::string>{"--columns=positions"}}) {
            SCOPED_TRACE(pair.name + (options.empty() ? "" : ", by position"));
            const testsupport::TempDir dir;
            const Outcome outcome =
                testsupport::MergeFilesIn(dir, pair.employeeList, pair.directoryExport, options);
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(outcome.out, "Fertig\n");
            EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")), testsupport::kFixedLayoutMerged);
        }
    }
}

// Headers that name their columns elsewhere than the fixed layout has them, in shapes found in
// exports of real directories, each with what is said of it.
TEST(ColumnsByName, HeadersThatNameTheirColumnsElsewhereMerge) {
    const std::string annaMerged = testsupport::kFixedLayoutMerged;
    const struct {
        std::string name;
        std::string employeeList;
        std::string directoryExport;
        std::string merged;
        // What is said before "Fertig": the file (m.csv or ad.csv) and the notice.
        std::vector<std::pair<std::string, std::string>> notices;
    } cases[] = {
        {"an employee list by name whose name is in parts",
         "Logon;Firma;Vorname;Nachname\r\nanna;ACME;Anna;Alt\r\n",
         testsupport::kFixedLayoutExport,
         annaMerged,
         {{"m.csv", "Name aus Spalte 3 „Vorname“ + Spalte 4 „Nachname“ zusammengesetzt"}}},
        // The 2nd column holds surnames: read by position, Bob Alt would be merged with Anna's
        // entry, and Anna with nobody.
        {"an export whose logon column is its 3rd, after the surnames",
         testsupport::kFixedLayoutEmployeeList + "ACME;Bob Alt;Alt\r\n",
         "GivenName,Surname,SamAccountName,Department,EmailAddress\r\n"
         "Anna,Alt,anna,IT,a@x\r\nEva,Bob,bob,HR,e@x\r\n",
         annaMerged,
         {{"ad.csv", "Keine Spalte für Stellenbezeichnung, sie bleibt leer"},
          {"ad.csv", "Keine Spalte für Vorgesetzter, sie bleibt leer"},
          {"ad.csv", "Keine Spalte für Telefon, sie bleibt leer"},
          {"ad.csv", "Keine Spalte für Mobiltelefon, sie bleibt leer"}}},
        {"an LDAP listing with uid at the logon's place and mail off its place",
         testsupport::kFixedLayoutEmployeeList,
         "dn,uid,cn,sn,givenName,mail\n\"uid=anna,ou=people\",anna,Anna Alt,Alt,Anna,a@x\n",
         "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
         "Primary SMTP Address\r\nACME;Anna Alt;anna;\"\";\"\";\"\";\"\";\"\";\"a@x\";\r\n",
         {{"ad.csv", "Keine Spalte für Abteilung, sie bleibt leer"},
          {"ad.csv", "Keine Spalte für Stellenbezeichnung, sie bleibt leer"},
          {"ad.csv", "Keine Spalte für Vorgesetzter, sie bleibt leer"},
          {"ad.csv", "Keine Spalte für Telefon, sie bleibt leer"},
          {"ad.csv", "Keine Spalte für Mobiltelefon, sie bleibt leer"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempDir dir;
        const Outcome outcome = testsupport::MergeFilesIn(dir, c.employeeList, c.directoryExport);
        EXPECT_EQ(outcome.status, 0);
        std::string notices;
        for (const auto& [file, notice] : c.notices) {
            notices += dir.File(file) + ": " + notice + "\n";
        }
        EXPECT_EQ(outcome.out, notices + "Fertig\n");
        EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")), c.merged);
    }
}

// A header name is the file's text: its control characters reach the terminal escaped, so that
// ESC [2K cannot clear the line the message stands on.
TEST(ColumnsByName, ControlCharactersOfAHeaderNameAreShownEscaped) {
    const testsupport::TempDir dir;
    const Outcome outcome =
        testsupport::MergeFilesIn(dir, "Firma;Name;Log\x1b[2Kon\x7f\r\nACME;Anna;anna\r\n",
                                  "Name;Log\x1b]0;x\a\r\nx;bob\r\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out,
              "Niemand zusammengeführt: kein Anmeldename aus Spalte 3 „Log\\x1b[2Kon\\x7f“ von " +
                  dir.File("m.csv") + " steht in Spalte 2 „Log\\x1b]0“ von " + dir.File("ad.csv") +
                  "\nFertig\n");
}

// Each export as a directory tool writes it, merged with the employee list it belongs to.
TEST(ColumnsByName, TheExportsOfDirectoryToolsMergeAsTheFixedLayoutDoes) {
    const struct {
        std::string export_;
        std::string master;
        std::string expected;
        std::string notices;
    } cases[] = {
        {"powershell.csv", "mitarbeiter.csv", "expected.csv",
         Shape("powershell.csv") + ": Telefon mehrfach benannt, es gilt Spalte 6 „OfficePhone“, "
                                   "nicht Spalte 9 „telephoneNumber“\n"},
        {"powershell-semicolon.csv", "mitarbeiter.csv", "expected.csv", ""},
        {"ldap.csv", "mitarbeiter.csv", "expected.csv", ""},
        // The employee list may name its columns too.
        {"ldap.csv", "mitarbeiter-powershell.csv", "expected.csv", ""},
        {"cloud.csv", "mitarbeiter-upn.csv", "expected-upn.csv",
         Shape("cloud.csv") + ": Keine Spalte für Vorgesetzter, sie bleibt leer\n"},
        // A cloud directory's export by PowerShell: values over several lines, type names.
        {"graph.csv", "mitarbeiter-upn.csv", "expected-graph.csv",
         Shape("graph.csv") + ": Keine Spalte für Vorgesetzter, sie bleibt leer\n" +
             Shape("graph.csv") +
             ": Zeilenumbrüche in Spalte 9 „AuthorizationInfo“ als Leerzeichen gelesen\n" +
             Shape("graph.csv") +
             ": Spalte 7 „BusinessPhones“ hält PowerShells Typnamen „System.String[]“ statt der "
             "Werte; beim Export mit -join verbinden, etwa Select-Object "
             "@{n='BusinessPhones';e={$_.BusinessPhones -join ' '}}\n"},
        // Okta's attributes under their "profile." prefix.
        {"okta.csv", "mitarbeiter-upn.csv", "expected-okta.csv", ""},
        // A merged file read back as the export merges into itself.
        {"expected.csv", "mitarbeiter.csv", "expected.csv", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.export_);
        const testsupport::TempDir dir;
        const Outcome outcome = Merge({}, c.master, c.export_, dir.File("out.csv"));
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, c.notices + "Fertig\n");
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")),
                  testsupport::ReadBytes(Shape(c.expected)));
    }
}

// An export that says which accounts may sign in: the unclaimed report says it of each entry, and
// the summary counts those that may.
TEST(ColumnsByName, TheReportsSayTheStatusOfUnclaimedAccounts) {
    const testsupport::TempDir dir;
    const Outcome outcome = Merge({"--summary", "--unclaimed", dir.File("unclaimed.csv")},
                                  "mitarbeiter.csv", "powershell.csv", dir.File("out.csv"));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, Shape("powershell.csv") +
                               ": Telefon mehrfach benannt, es gilt Spalte 6 „OfficePhone“, nicht "
                               "Spalte 9 „telephoneNumber“\n"
                               "Mitarbeiter: 4\n"
                               "Zusammengeführt: 3\n"
                               "Ohne Verzeichniseintrag: 1\n"
                               "davon mit ähnlichem Anmeldenamen: 0\n"
                               "Verzeichniseinträge ohne Mitarbeiter: 2\n"
                               "Aktive Konten ohne Mitarbeiter: 1\n"
                               "Doppelte Anmeldenamen im Verzeichnis: 1\n"
                               "Fertig\n");
    EXPECT_EQ(testsupport::ReadBytes(dir.File("unclaimed.csv")),
              testsupport::ReadBytes(Shape("unclaimed-powershell.csv")));
    EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")),
              testsupport::ReadBytes(Shape("expected.csv")));
}

TEST(ColumnsByName, TheCallDecidesTheRuleAndNamesColumns) {
    const testsupport::TempDir dir;
    const std::string target = dir.File("out.csv");

    // A column named for a role leaves no doubt which one counts.
    Outcome outcome = Merge({"--ad-column=telephone=telephone number"}, "mitarbeiter.csv",
                            "powershell.csv", target);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "Fertig\n");
    EXPECT_EQ(testsupport::ReadBytes(target), testsupport::ReadBytes(Shape("expected.csv")));

    // By position, PowerShell's columns are not where the merge looks: nobody is merged.
    outcome = Merge({"--columns=positions"}, "mitarbeiter.csv", "powershell.csv", target);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(testsupport::ReadBytes(target).find("jmueller"), std::string::npos);

    // A named column that the header lacks is a wrong call: exit 2, nothing written. The usage
    // that follows is in the message's language, German here.
    std::filesystem::remove(target);
    outcome = Merge({"--master-column", "logon=upn"}, "mitarbeiter.csv", "ldap.csv", target);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with("staffmerge-batch: " + Shape("mitarbeiter.csv") +
                                        ": Keine Spalte „upn“ in der Kopfzeile, genannt für "
                                        "Anmeldename\nAufruf: "))
        << outcome.err;
    EXPECT_FALSE(testsupport::Exists(target));
}

// Written files quote without escaping, so a field with a quote before a ';' cannot be written
// into one; a comma-separated file may hold one, and is refused before anything is written.
TEST(ColumnsByName, AFieldNoWrittenFileCouldHoldIsRefusedAtRead) {
    const testsupport::TempDir dir;
    const std::string ad = dir.File("ad.csv");
    testsupport::WriteBytes(ad,
                            "sAMAccountName,department\r\njmueller,Vertrieb\r\n"
                            "egross,\"Chef\"; Stab\"\r\n");
    const std::vector<std::filesystem::path> arguments = {Shape("mitarbeiter.csv"), ad,
                                                          dir.File("out.csv")};
    const Outcome outcome = RunBatchMain(arguments);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "staffmerge-batch: " + ad +
                               ": Zeile 3: ein Feld enthält \";, das sich im Ergebnis nicht "
                               "schreiben lässt.\n");
    EXPECT_FALSE(testsupport::Exists(dir.File("out.csv")));
}

}  // namespace
}  // namespace staffmerge
