/*
 * Runs the batch merge in-process on sample HR lists and a directory export, and checks which
 * column the two files are joined on. The first test walks a table of cases: each one builds an
 * argument list, calls RunBatchMain, then compares the exit status, both written files and the
 * message on standard output. The second test covers a requested key that the list has no column
 * for, where the run must stop without writing a result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/batchrun_test.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::Outcome;

const std::string kHr = std::string(testsupport::kSampleFolder) + "/hr/";
const std::string kMergedHeader =
    "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
    "Primary SMTP Address\r\n";
// Starts inside a quoted field: the cases put the opening quote in front, so `jmueller;"` plus
// this gives `jmueller;"Vertrieb";"Leiter"` and so on.
const std::string kMuellerMerged =
    "Vertrieb\";\"Leiter\";\"\";\"\";\"\";\"j.mueller@firma.example\";\r\n";

// HR's lists know their people by a personnel number or an e-mail address, not a logon name: the
// merge joins on what both files have, says so, and writes the directory entry's logon name.
TEST(JoinKeys, AListWithoutLogonNamesJoinsOnTheKeyBothFilesHave) {
    const struct {
        std::string name;
        std::string list;
        std::vector<std::string> options;
        std::string merged;
        // Whole content of the --unmatched file. The header alone means everyone was joined; a key
        // differing only in leading zeros, like Bob's 1003, stays unmatched and gets a hint.
        std::string unmatched;
        // Only a part of the output, so the last case can stop before the file name that follows
        // "von".
        std::string said;
    } cases[] = {
        {"a personnel number, one written with a leading zero",
         "mitarbeiter-personalnummer.csv",
         {},
         kMergedHeader + ";J\xfcrgen M\xfcller;jmueller;\"" + kMuellerMerged +
             ";Anna Schmidt;aschmidt;\"IT\";\"Entwicklerin\";\"\";\"\";\"\";"
             "\"a.schmidt@firma.example\";\r\n",
         "Firma;Name;Logon;Hinweis\r\n;Bob Bau;;fast gleich: 1003, Zeile 4, nur fuehrende "
         "Nullen\r\n",
         "Verknüpft über Personalnummer\n"},
        {"an e-mail address, one in other case than the export's",
         "employees-email.csv",
         {},
         kMergedHeader + ";Jürgen Müller;jmueller;\"" + kMuellerMerged +
             ";Anna Schmidt;aschmidt;\"IT\";\"Entwicklerin\";\"\";\"\";\"\";"
             "\"a.schmidt@firma.example\";\r\n",
         "Firma;Name;Logon;Hinweis\r\n;Carl Clark;;\r\n",
         "Verknüpft über E-Mail-Adresse\n"},
        {"both, the personnel number winning",
         "employees-id-and-email.csv",
         {},
         kMergedHeader + ";Anna Maria Schmidt;aschmidt;\"IT\";\"Entwicklerin\";\"\";\"\";\"\";"
                         "\"a.schmidt@firma.example\";\r\n",
         "Firma;Name;Logon;Hinweis\r\n",
         "Verknüpft über Personalnummer\n"},
        {"both, the address asked for",
         "employees-id-and-email.csv",
         {"--match=mail"},
         kMergedHeader,
         "Firma;Name;Logon;Hinweis\r\n;Anna Maria Schmidt;;\r\n",
         "Niemand zusammengeführt: kein Wert aus Spalte 5 „Email“ von "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no case can pass on files left by the one before.
        const testsupport::TempDir dir;
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--unmatched=" + dir.File("u.csv"), kHr + c.list,
                                       kHr + "ad-powershell.csv", dir.File("out.csv")});
        const std::vector<std::filesystem::path> arguments(options.begin(), options.end());
        const Outcome outcome = testsupport::RunBatchMain(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        // Compared as bytes, since encoding counts: the first case expects ü as the single byte
        // FC, the second as this source file encodes it.
        EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")), c.merged);
        EXPECT_EQ(testsupport::ReadBytes(dir.File("u.csv")), c.unmatched);
        EXPECT_NE(outcome.out.find(c.said), std::string::npos) << outcome.out;
    }
}

// Differs from the last case above, where the column exists but no value matches: that run ends
// with 0 and a header-only file, this one with 2.
TEST(JoinKeys, AKeyAskedForThatAFileLacksIsAWrongCall) {
    const testsupport::TempDir dir;
    const std::vector<std::filesystem::path> arguments = {
        "--match=employee-id", kHr + "employees-email.csv", kHr + "ad-powershell.csv",
        dir.File("out.csv")};
    const Outcome outcome = testsupport::RunBatchMain(arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("employees-email.csv: Keine Spalte für Personalnummer, nach der "
                               "--match=employee-id verknüpfen soll"),
              std::string::npos)
        << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.csv")));
}

}  // namespace
}  // namespace staffmerge
