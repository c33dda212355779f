#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "batch/batchrun_test.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::Outcome;

// Runs the installed program as a script would, and captures what it prints; the file `input`,
// when given, is piped into it; `environment` precedes the program in the shell's command
// (variables to set, or `env -u NAME ...`).
Outcome RunBatch(const std::string& arguments, const testsupport::TempDir& dir,
                 const std::string& stdoutFile = "", const std::string& input = "",
                 const std::string& environment = "") {
    const std::string out = stdoutFile.empty() ? dir.File("stdout") : stdoutFile;
    const std::string err = dir.File("stderr");
    const std::string feed = input.empty() ? "" : "cat '" + input + "' | ";
    const std::string command = feed + environment + " '" + STAFFMERGE_BATCH_PROGRAM + "' " +
                                arguments + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
            stdoutFile.empty() ? testsupport::ReadBytes(out) : "", testsupport::ReadBytes(err)};
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

const std::string& kData = testsupport::kSampleFolder;

TEST(Batch, MergesTheSampleFiles) {
    const testsupport::TempDir dir;
    const std::string target = dir.File("Mitarbeiter.csv");
    const Outcome outcome = RunBatch(
        Quoted(kData + "/master.csv") + " " + Quoted(kData + "/ad.csv") + " " + Quoted(target),
        dir);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "Fertig\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(testsupport::ReadBytes(target), testsupport::ReadBytes(kData + "/expected.csv"));
}

TEST(Batch, ReportsErrorsAndWritesNothingWhenReadingFails) {
    const testsupport::TempDir dir;
    const std::string master = Quoted(kData + "/master.csv");
    const std::string ad = Quoted(kData + "/ad.csv");
    const std::string target = dir.File("out.csv");
    const struct {
        const char* what;
        std::string arguments;
        std::string err;
    } cases[] = {
        {"missing employee list", Quoted(dir.File("none.csv")) + " " + ad + " " + Quoted(target),
         "staffmerge-batch: " + dir.File("none.csv") + ": Datei nicht gefunden.\n"},
        {"missing export", master + " " + Quoted(dir.File("no/ad.csv")) + " " + Quoted(target),
         "staffmerge-batch: " + dir.File("no/ad.csv") + ": Ungültiger Dateiname.\n"},
        {"export is a folder", master + " " + Quoted(dir.Path()) + " " + Quoted(target),
         "staffmerge-batch: " + dir.Path() + ": Dateizugriff verweigert.\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunBatch(c.arguments, dir);
        EXPECT_EQ(outcome.status, 1) << c.what;
        EXPECT_EQ(outcome.out, "") << c.what;
        EXPECT_EQ(outcome.err, c.err) << c.what;
        EXPECT_FALSE(testsupport::Exists(target)) << c.what;
    }
    const Outcome full = RunBatch(master + " " + ad + " /dev/full", dir);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "staffmerge-batch: /dev/full: E/A-Fehler 112.\n");

    // "Fertig" that cannot be printed is no success either.
    const Outcome silent = RunBatch(master + " " + ad + " " + Quoted(target), dir, "/dev/full");
    EXPECT_EQ(silent.status, 1);
    EXPECT_EQ(silent.err, "staffmerge-batch: Standardausgabe nicht beschreibbar.\n");
}

TEST(Batch, RefusesUtf16InputsAndWritesNothing) {
    const testsupport::TempDir dir;
    const std::string target = dir.File("out.csv");
    const struct {
        const char* mark;
        bool employeeList;  // else the export
    } cases[] = {
        {"\xFF\xFE", true},
        {"\xFE\xFF", true},
        {"\xFF\xFE", false},
        {"\xFE\xFF", false},
    };
    const std::string utf16 = dir.File("utf16.csv");
    for (const auto& c : cases) {
        // The mark and the first letters of a header as UTF-16 little-endian or big-endian.
        testsupport::WriteBytes(utf16, std::string(c.mark) + std::string("F\0i\0r\0", 6));
        // By name, and piped in as `-`, into a file and to standard output.
        for (const bool piped : {false, true}) {
            for (const std::string& merged : {Quoted(target), std::string("-")}) {
                SCOPED_TRACE(std::string(c.employeeList ? "MASTER" : "AD") +
                             (piped ? " piped into " : " by name into ") + merged);
                const std::string input = piped ? "-" : Quoted(utf16);
                const std::string master = c.employeeList ? input : Quoted(kData + "/master.csv");
                const std::string ad = c.employeeList ? Quoted(kData + "/ad.csv") : input;
                const Outcome outcome =
                    RunBatch(master + " " + ad + " " + merged, dir, "", piped ? utf16 : "");
                EXPECT_EQ(outcome.status, 1);
                EXPECT_EQ(outcome.out, "");
                EXPECT_EQ(outcome.err, "staffmerge-batch: " + (piped ? "-" : utf16) +
                                           ": Datei ist UTF-16-kodiert: bitte als ANSI- oder "
                                           "UTF-8-Text speichern.\n");
                EXPECT_FALSE(testsupport::Exists(target));
            }
        }
    }
}

// The three files of a run that works: the fixtures, merged into the folder.
std::string SampleFiles(const testsupport::TempDir& dir) {
    return Quoted(kData + "/master.csv") + " " + Quoted(kData + "/ad.csv") + " " +
           Quoted(dir.File("out.csv"));
}

// An English locale, whatever the environment the tests run in sets.
const std::string kEnglish = "LC_ALL=en_US.UTF-8";

TEST(Batch, ArgumentsAreCheckedAndExplained) {
    const testsupport::TempDir dir;
    const std::string files = SampleFiles(dir);
    // In English, as the texts were before the programs spoke German to a German locale.
    const struct {
        std::string arguments;
        std::string problem;  // the first line of what is printed
    } cases[] = {
        {"", "missing files MASTER AD ZIEL"},
        {"a b", "missing file after 'b'"},
        {"a b c d", "extra operand 'd'"},
        {files + " --summary", "extra operand '--summary'"},  // options come first
        {"--bogus " + files, "unrecognized option '--bogus'"},
        {"-s " + files, "unrecognized option '-s'"},
        {"--summary=yes " + files, "option '--summary' doesn't allow an argument"},
        {"--unmatched", "option '--unmatched' requires a file name"},
        {"--unclaimed= " + files, "option '--unclaimed' requires a file name"},
        {"--summary -- --summary " + files, "extra operand"},
        {"- - " + Quoted(dir.File("out.csv")),
         "MASTER and AD are both '-': only one can be read from standard input"},
        {"--unmatched - a b -",
         "ZIEL and --unmatched are both '-': only one can be written to standard output"},
        {"--unclaimed=- --unmatched - " + files,
         "--unmatched and --unclaimed are both '-': only one can be written to standard output"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunBatch(c.arguments, dir, "", "", kEnglish);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_EQ(outcome.out, "") << c.arguments;
        EXPECT_EQ(outcome.err.rfind("staffmerge-batch: " + c.problem, 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find("\nUsage: staffmerge-batch [OPTION]... MASTER AD ZIEL\n"
                                   "Try 'staffmerge-batch --help' for more information.\n"),
                  std::string::npos)
            << outcome.err;
        EXPECT_FALSE(testsupport::Exists(dir.File("out.csv"))) << c.arguments;
        EXPECT_FALSE(testsupport::Exists(dir.File("report.csv"))) << c.arguments;
    }
    const Outcome help = RunBatch("--help", dir, "", "", kEnglish);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* line : {"MASTER  the employee list", "ZIEL    the merged file",
                             "--unmatched=FILE", "--unclaimed=FILE", "--summary", "--ignore-case",
                             "Hinweis", "--version     show the version and exit",
                             "MASTER or AD as '-' is read from standard input"}) {
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
}

TEST(Batch, SpeaksGermanToAGermanOrPortableLocaleAndEnglishToAnyOther) {
    const testsupport::TempDir dir;
    const std::string files = SampleFiles(dir);
    const std::string missing = dir.File("fehlt.csv");
    struct Texts {
        std::string optionError;
        std::string usage;
        std::string helpFirstLine;
        std::string notFound;
        std::string summaryFirstLine;
        std::string done;
    };
    const Texts german = {
        "staffmerge-batch: unbekannte Option '--bogus'\n",
        "Aufruf: staffmerge-batch [OPTION]... MASTER AD ZIEL\n"
        "\xE2\x80\x9Estaffmerge-batch --help\xE2\x80\x9C gibt weitere Informationen.\n",
        "Aufruf: staffmerge-batch [OPTION]... MASTER AD ZIEL\n",
        "staffmerge-batch: " + missing + ": Datei nicht gefunden.\n",
        "Mitarbeiter: 4\n",
        "Fertig\n",
    };
    const Texts english = {
        "staffmerge-batch: unrecognized option '--bogus'\n",
        "Usage: staffmerge-batch [OPTION]... MASTER AD ZIEL\n"
        "Try 'staffmerge-batch --help' for more information.\n",
        "Usage: staffmerge-batch [OPTION]... MASTER AD ZIEL\n",
        "staffmerge-batch: " + missing + ": File not found.\n",
        "Employees: 4\n",
        "Done\n",
    };
    // Each case starts from a clean slate: the tests' own environment sets LC_MESSAGES=C.
    const std::string clean = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG";
    const struct {
        std::string environment;
        const Texts& texts;
    } cases[] = {
        {clean, german},
        {clean + " LANG=C", german},
        {clean + " LC_ALL=POSIX LANG=en_US.UTF-8", german},
        {clean + " LANG=de_DE.UTF-8", german},
        {clean + " LANG=de_AT", german},
        {clean + " LANG=en_US.UTF-8", english},
        {clean + " LANG=fr_FR.UTF-8", english},
        {clean + " LANG=de_DE.UTF-8 LC_MESSAGES=en_GB.UTF-8", english},
        {clean + " LANG=de_DE.UTF-8 LANGUAGE=en_US:de", english},
        {clean + " LANG=en_US.UTF-8 LANGUAGE=de", german},
        {clean + " LC_ALL=C LANGUAGE=en", german},
    };
    const auto firstLine = [](const std::string& text) {
        return text.substr(0, text.find('\n') + 1);
    };
    for (const auto& c : cases) {
        const Outcome refused = RunBatch("--bogus " + files, dir, "", "", c.environment);
        EXPECT_EQ(refused.err, c.texts.optionError + c.texts.usage) << c.environment;
        const Outcome help = RunBatch("--help", dir, "", "", c.environment);
        EXPECT_EQ(firstLine(help.out), c.texts.helpFirstLine) << c.environment;
        // Within a terminal of 80 columns, in either language: letters, not bytes, counted.
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            const auto letters = std::count_if(line.begin(), line.end(), [](char byte) {
                return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
            });
            EXPECT_LE(letters, 80) << c.environment << ": " << line;
        }
        const Outcome failed = RunBatch(Quoted(missing) + " " + files.substr(files.find(' ') + 1),
                                        dir, "", "", c.environment);
        EXPECT_EQ(failed.err, c.texts.notFound) << c.environment;
        const Outcome merged = RunBatch("--summary " + files, dir, "", "", c.environment);
        EXPECT_EQ(firstLine(merged.out), c.texts.summaryFirstLine) << c.environment;
        EXPECT_TRUE(merged.out.ends_with("\n" + c.texts.done)) << merged.out;
    }
}

// `-` reads standard input (here a pipe, which has no size) and writes standard output, which
// then holds the written file's bytes alone: all else that is said goes to standard error.
TEST(Batch, DashIsStandardInputOrOutput) {
    const testsupport::TempDir dir;
    const std::string master = kData + "/master.csv";
    const std::string ad = kData + "/ad.csv";
    const std::string target = dir.File("out.csv");
    const std::string shapes = STAFFMERGE_EXPORT_SHAPES;
    const std::string merged = testsupport::ReadBytes(kData + "/expected.csv");
    const std::string summary = testsupport::ReadBytes(kData + "/summary.txt");
    const struct {
        const char* what;
        std::string input;  // piped in
        std::string arguments;
        std::string out;
        std::string err;
        std::string target;  // what out.csv holds
    } cases[] = {
        {"MASTER piped in", master, "- " + Quoted(ad) + " " + Quoted(target), "Fertig\n", "",
         merged},
        {"AD piped in", ad, Quoted(master) + " - " + Quoted(target), "Fertig\n", "", merged},
        {"ZIEL to standard output", "", Quoted(master) + " " + Quoted(ad) + " -", merged,
         "Fertig\n", ""},
        {"piped through, with the summary", master, "--summary - " + Quoted(ad) + " -", merged,
         summary, ""},
        {"a report to standard output, its input piped in", master,
         "--unmatched - - " + Quoted(ad) + " " + Quoted(target),
         testsupport::ReadBytes(kData + "/unmatched.csv"), "Fertig\n", merged},
        {"the notices of an export read by name", shapes + "/cloud.csv",
         Quoted(shapes + "/mitarbeiter-upn.csv") + " - -",
         testsupport::ReadBytes(shapes + "/expected-upn.csv"),
         "-: Keine Spalte für Vorgesetzter, sie bleibt leer\nFertig\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(target);
        const Outcome outcome = RunBatch(c.arguments, dir, "", c.input);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(testsupport::Exists(target) ? testsupport::ReadBytes(target) : "", c.target);
    }
}

// A workbook piped in (a pipe has no size, and its bytes are all in memory only at the end) is
// read as the same workbook named as a file is, as MASTER or as AD.
TEST(Batch, DashReadsAWorkbookAsAFileIsRead) {
    const testsupport::TempDir dir;
    const std::string workbooks = STAFFMERGE_WORKBOOKS;
    const std::string list = workbooks + "/mitarbeiter-utf8.csv";
    const std::string exportFile = workbooks + "/ad-benutzer.xlsx";
    const std::string byName = dir.File("by-name.csv");
    const std::string piped = dir.File("piped.csv");
    const Outcome named =
        RunBatch(Quoted(list) + " " + Quoted(exportFile) + " " + Quoted(byName), dir);
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_NE(testsupport::ReadBytes(byName).find("j.mueller@muster.example"), std::string::npos);
    const Outcome asExport = RunBatch(Quoted(list) + " - " + Quoted(piped), dir, "", exportFile);
    EXPECT_EQ(asExport.status, 0) << asExport.err;
    EXPECT_EQ(asExport.out, named.out);
    EXPECT_EQ(testsupport::ReadBytes(piped), testsupport::ReadBytes(byName));

    const std::string workbook = workbooks + "/libreoffice.xlsx";
    const Outcome listNamed =
        RunBatch(Quoted(workbook) + " " + Quoted(exportFile) + " " + Quoted(byName), dir);
    ASSERT_EQ(listNamed.status, 0) << listNamed.err;
    const Outcome asList =
        RunBatch("- " + Quoted(exportFile) + " " + Quoted(piped), dir, "", workbook);
    EXPECT_EQ(asList.status, 0) << asList.err;
    EXPECT_TRUE(asList.out.starts_with("-: Blatt „Mitarbeiter“ gelesen (1 von 3)\n")) << asList.out;
    EXPECT_EQ(testsupport::ReadBytes(piped), testsupport::ReadBytes(byName));
    EXPECT_NE(testsupport::ReadBytes(piped).find("Meier; S\xC3\xB6hne KG"), std::string::npos);
}

// Standard output redirected to a file is that file: a report named so would replace what the run
// wrote there. Standard input read alongside a report to standard output is no such file.
TEST(Batch, AReportNeverOverwritesTheFileOfAStandardStream) {
    const testsupport::TempDir dir;
    const std::string files = Quoted(kData + "/master.csv") + " " + Quoted(kData + "/ad.csv");
    const std::string report = dir.File("report.csv");
    const Outcome outcome =
        RunBatch("--unmatched " + Quoted(report) + " " + files + " -", dir, report, "", kEnglish);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "staffmerge-batch: the report of --unmatched '" + report +
                               "' is the same file as ZIEL '-'\n");
    EXPECT_EQ(testsupport::ReadBytes(report), testsupport::ReadBytes(kData + "/expected.csv"));
}

TEST(Batch, VersionIsTheProjectVersion) {
    const testsupport::TempDir dir;
    const Outcome version = RunBatch("--version", dir);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("staffmerge-batch ") + STAFFMERGE_PROJECT_VERSION + "\n");
    EXPECT_EQ(version.err, "");
    // Only alone is it the version option; beside other arguments it is a wrong call.
    const Outcome mixed = RunBatch("--version extra", dir);
    EXPECT_EQ(mixed.status, 2);
    EXPECT_EQ(mixed.out, "");
}

TEST(Batch, WritesTheReportsAfterTheMergedFileAndTheSummaryBeforeFertig) {
    const testsupport::TempDir dir;
    const std::string files = SampleFiles(dir);
    const std::string unmatched = dir.File("ohne Verzeichnis.csv");
    const std::string unclaimed = dir.File("ohne Mitarbeiter.csv");
    // Both forms of an option's value, and "--" before the files.
    for (const std::string& options :
         {"--summary --unmatched " + Quoted(unmatched) + " --unclaimed=" + Quoted(unclaimed),
          "--unclaimed " + Quoted(unclaimed) + " --summary --unmatched=" + Quoted(unmatched) +
              " --"}) {
        std::filesystem::remove(unmatched);
        std::filesystem::remove(unclaimed);
        const Outcome outcome = RunBatch(options + " " + files, dir);
        EXPECT_EQ(outcome.status, 0) << options;
        EXPECT_EQ(outcome.err, "") << options;
        EXPECT_EQ(outcome.out, testsupport::ReadBytes(kData + "/summary.txt")) << options;
        EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")),
                  testsupport::ReadBytes(kData + "/expected.csv"));
        EXPECT_EQ(testsupport::ReadBytes(unmatched),
                  testsupport::ReadBytes(kData + "/unmatched.csv"));
        EXPECT_EQ(testsupport::ReadBytes(unclaimed),
                  testsupport::ReadBytes(kData + "/unclaimed.csv"));
    }

    // Without --summary only "Fertig", as ever; a report alone is written on its own.
    std::filesystem::remove(unmatched);
    std::filesystem::remove(unclaimed);
    const Outcome quiet = RunBatch("--unclaimed " + Quoted(unclaimed) + " " + files, dir);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "Fertig\n");
    EXPECT_EQ(testsupport::ReadBytes(unclaimed), testsupport::ReadBytes(kData + "/unclaimed.csv"));
    EXPECT_FALSE(testsupport::Exists(unmatched));
}

TEST(Batch, HintsAtEntriesWithTheLogonNameWrittenOtherwise) {
    const testsupport::TempDir dir;
    const std::string hints = kData + "/hints";
    const std::string files = Quoted(hints + "/master.csv") + " " + Quoted(hints + "/ad.csv") +
                              " " + Quoted(dir.File("out.csv"));
    const Outcome outcome =
        RunBatch("--summary --unmatched " + Quoted(dir.File("u.csv")) + " " + files, dir);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, testsupport::ReadBytes(hints + "/summary.txt"));
    EXPECT_EQ(testsupport::ReadBytes(dir.File("u.csv")),
              testsupport::ReadBytes(hints + "/unmatched.csv"));
    // A hint is never a match: only Paul Plan's line is merged.
    EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")),
              "Firma;Name;Logon;Department;Job Title;Manager;Telephone;Mobile Phone Number;"
              "Primary SMTP Address\r\n"
              "Tarvo GmbH;Paul Plan;pplan;\"\";\"\";\"\";\"\";\"\";\"p.plan@tarvo.de\";\r\n");

    // Asked for, names differing only in case are merged, Windows-1252 letters too; the rest
    // keep their hints, which no longer name case.
    const Outcome caseless = RunBatch(
        "--ignore-case --summary --unmatched " + Quoted(dir.File("u.csv")) + " " + files, dir);
    EXPECT_EQ(caseless.status, 0) << caseless.err;
    EXPECT_EQ(caseless.out,
              "Mitarbeiter: 7\n"
              "Zusammengeführt: 4\n"
              "Ohne Verzeichniseintrag: 3\n"
              "davon mit ähnlichem Anmeldenamen: 2\n"
              "Verzeichniseinträge ohne Mitarbeiter: 3\n"
              "Doppelte Anmeldenamen im Verzeichnis: 0\n"
              "Fertig\n");
    EXPECT_EQ(testsupport::ReadBytes(dir.File("u.csv")),
              "Firma;Name;Logon;Hinweis\r\n"
              "Tarvo GmbH;Eva Gro\xdf;TARVO\\egross;fast gleich: egross, Zeile 3, nur Domain "
              "(DOMAIN\\user)\r\n"
              "Tarvo GmbH;Anna \xd6z;aoez@tarvo.de;fast gleich: aoez, Zeile 4, nur Anmeldeform "
              "user@domain\r\n"
              "Tarvo GmbH;Karl Unbekannt;kunbekannt;\r\n");
    const std::string merged = testsupport::ReadBytes(dir.File("out.csv"));
    for (const std::string line : {"Tarvo GmbH;J\xfcrgen M\xfcller;JMueller;\"Vertrieb\";",
                                   "Tarvo GmbH;J\xf6rg B\xe4"
                                   "cker;JB\xc4"
                                   "CKER;",
                                   "Tarvo GmbH;Max Kunz;mkunz;", "Tarvo GmbH;Paul Plan;pplan;"}) {
        EXPECT_NE(merged.find("\n" + line), std::string::npos) << line;
    }
}

TEST(Batch, ReportsOfNothingHoldTheirHeaderOnly) {
    const testsupport::TempDir dir;
    testsupport::WriteBytes(dir.File("master.csv"), "Firma;Name;Logon\r\n");
    testsupport::WriteBytes(dir.File("ad.csv"), "Name;Logon;Vorname\r\n");
    const Outcome outcome =
        RunBatch("--summary --unmatched " + Quoted(dir.File("u.csv")) + " --unclaimed " +
                     Quoted(dir.File("c.csv")) + " " + Quoted(dir.File("master.csv")) + " " +
                     Quoted(dir.File("ad.csv")) + " " + Quoted(dir.File("out.csv")),
                 dir);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "Mitarbeiter: 0\n"
              "Zusammengeführt: 0\n"
              "Ohne Verzeichniseintrag: 0\n"
              "davon mit ähnlichem Anmeldenamen: 0\n"
              "Verzeichniseinträge ohne Mitarbeiter: 0\n"
              "Doppelte Anmeldenamen im Verzeichnis: 0\n"
              "Fertig\n");
    EXPECT_EQ(testsupport::ReadBytes(dir.File("u.csv")), "Firma;Name;Logon;Hinweis\r\n");
    EXPECT_EQ(testsupport::ReadBytes(dir.File("c.csv")),
              "Name;Logon;Vorname;;;;;;;;;;;;;Konto;Letzte Anmeldung\r\n");
}

TEST(Batch, AReportThatCannotBeWrittenFailsAfterTheMergedFile) {
    const testsupport::TempDir dir;
    const std::string files = SampleFiles(dir);
    const std::string unclaimed = dir.File("unclaimed.csv");
    const Outcome outcome = RunBatch("--summary --unmatched " + Quoted(dir.File("no/u.csv")) +
                                         " --unclaimed " + Quoted(unclaimed) + " " + files,
                                     dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "") << "neither the summary nor \"Fertig\" after a failure";
    EXPECT_EQ(outcome.err,
              "staffmerge-batch: " + dir.File("no/u.csv") + ": Ungültiger Dateiname.\n");
    EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")),
              testsupport::ReadBytes(kData + "/expected.csv"));
    EXPECT_FALSE(testsupport::Exists(unclaimed)) << "the reports go in order, and the run stops";

    const Outcome full = RunBatch("--unclaimed /dev/full " + files, dir);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "staffmerge-batch: /dev/full: E/A-Fehler 112.\n");
}

TEST(Batch, AReportNeverOverwritesAnInputTheMergedFileOrTheOtherReport) {
    const testsupport::TempDir dir;
    const std::string master = dir.File("master.csv");
    const std::string ad = dir.File("ad.csv");
    const std::string target = dir.File("out.csv");
    testsupport::WriteBytes(master, testsupport::ReadBytes(kData + "/master.csv"));
    testsupport::WriteBytes(ad, testsupport::ReadBytes(kData + "/ad.csv"));
    testsupport::WriteBytes(target, "old merged file");
    std::filesystem::create_hard_link(ad, dir.File("ad-link.csv"));
    std::filesystem::create_directory(dir.File("sub"));
    std::filesystem::create_directory_symlink(dir.Path(), dir.File("same"));
    const std::string files = Quoted(master) + " " + Quoted(ad) + " " + Quoted(target);
    const struct {
        std::string options;
        std::string problem;
    } cases[] = {
        {"--unmatched " + Quoted(master),
         "the report of --unmatched '" + master + "' is the same file as MASTER"},
        {"--unclaimed " + Quoted(dir.File("ad-link.csv")),  // a hard link
         "the report of --unclaimed '" + dir.File("ad-link.csv") + "' is the same file as AD"},
        {"--unmatched " + Quoted(dir.File("sub/../out.csv")),
         "the report of --unmatched '" + dir.File("sub/../out.csv") + "' is the same file as ZIEL"},
        {"--unclaimed " + Quoted(dir.File("same/master.csv")),  // through a symbolic link
         "the report of --unclaimed '" + dir.File("same/master.csv") +
             "' is the same file as MASTER"},
        {"--unmatched " + Quoted(dir.File("r.csv")) + " --unclaimed " +
             Quoted(dir.File("./r.csv")),  // not there yet, but both would write it
         "the report of --unclaimed '" + dir.File("./r.csv") + "' is the same file as --unmatched"},
    };
    for (const auto& c : cases) {
        // In English, the refusal's text before the German one.
        const Outcome outcome = RunBatch(c.options + " " + files, dir, "", "", kEnglish);
        EXPECT_EQ(outcome.status, 2) << c.options;
        EXPECT_EQ(outcome.out, "") << c.options;
        EXPECT_EQ(outcome.err.rfind("staffmerge-batch: " + c.problem, 0), 0u) << outcome.err;
        EXPECT_EQ(testsupport::ReadBytes(master), testsupport::ReadBytes(kData + "/master.csv"));
        EXPECT_EQ(testsupport::ReadBytes(ad), testsupport::ReadBytes(kData + "/ad.csv"));
        EXPECT_EQ(testsupport::ReadBytes(target), "old merged file");
        EXPECT_FALSE(testsupport::Exists(dir.File("r.csv")));
    }
}

TEST(Batch, TheMergedFileNeverReplacesAnInput) {
    const testsupport::TempDir dir;
    const std::string master = testsupport::CopySample("master.csv", dir);
    const std::string ad = testsupport::CopySample("ad.csv", dir);
    const std::string inputs = Quoted(master) + " " + Quoted(ad) + " ";
    std::filesystem::create_hard_link(master, dir.File("master-link.csv"));
    std::filesystem::create_directory(dir.File("sub"));
    const struct {
        std::string arguments;
        std::string problem;
        std::string streams = " >/dev/null";  // the shell's redirections of the run
    } cases[] = {
        {inputs + Quoted(master),
         "ZIEL '" + master + "' is the same file as MASTER '" + master + "'"},
        {inputs + Quoted(dir.File("sub/../ad.csv")),
         "ZIEL '" + dir.File("sub/../ad.csv") + "' is the same file as AD '" + ad + "'"},
        {inputs + Quoted(dir.File("master-link.csv")),  // a hard link
         "ZIEL '" + dir.File("master-link.csv") + "' is the same file as MASTER '" + master + "'"},
        // With a report asked for too: it is not written either.
        {"--unmatched " + Quoted(dir.File("u.csv")) + " " + inputs + Quoted(ad),
         "ZIEL '" + ad + "' is the same file as AD '" + ad + "'"},
        {"- " + Quoted(ad) + " " + Quoted(master),
         "ZIEL '" + master + "' is the same file as MASTER '-'", " <" + Quoted(master)},
        {inputs + "-", "ZIEL '-' is the same file as AD '" + ad + "'", " >>" + Quoted(ad)},
    };
    for (const auto& c : cases) {
        const std::string command = kEnglish + " '" + STAFFMERGE_BATCH_PROGRAM + "' " +
                                    c.arguments + c.streams + " 2>'" + dir.File("stderr") + "'";
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2) << c.arguments;
        EXPECT_EQ(testsupport::ReadBytes(dir.File("stderr")),
                  "staffmerge-batch: " + c.problem +
                      "\n"
                      "Usage: staffmerge-batch [OPTION]... MASTER AD ZIEL\n"
                      "Try 'staffmerge-batch --help' for more information.\n")
            << c.arguments;
        EXPECT_EQ(testsupport::ReadBytes(master), testsupport::ReadBytes(kData + "/master.csv"));
        EXPECT_EQ(testsupport::ReadBytes(ad), testsupport::ReadBytes(kData + "/ad.csv"));
        EXPECT_FALSE(testsupport::Exists(dir.File("u.csv")));
    }
}

TEST(Batch, AReportRefusedOnlyWhenItIsOpenedLeavesWhatTheRunWroteWhole) {
    const testsupport::TempDir dir;
    const std::string files = SampleFiles(dir);
    const std::string unmatched = dir.File("unmatched.csv");
    // Links that lead nowhere while the names are checked, and to a file the run has written by
    // the time the report is opened.
    std::filesystem::create_symlink("out.csv", dir.File("to-merged"));
    std::filesystem::create_symlink("unmatched.csv", dir.File("to-unmatched"));
    const struct {
        std::string options;
        std::string problem;
    } cases[] = {
        {"--unmatched " + Quoted(dir.File("to-merged")),
         "the report of --unmatched '" + dir.File("to-merged") + "' is the same file as ZIEL '" +
             dir.File("out.csv") + "'\n"},
        {"--unmatched " + Quoted(unmatched) + " --unclaimed " + Quoted(dir.File("to-unmatched")),
         "the report of --unclaimed '" + dir.File("to-unmatched") +
             "' is the same file as --unmatched '" + unmatched + "'\n"},
    };
    for (const auto& c : cases) {
        // In English, the refusal's text before the German one.
        const Outcome outcome = RunBatch(c.options + " " + files, dir, "", "", kEnglish);
        // The run failed, as when a write fails: exit 1, and no hint at how to call it.
        EXPECT_EQ(outcome.status, 1) << c.options;
        EXPECT_EQ(outcome.out, "") << c.options;
        EXPECT_EQ(outcome.err, "staffmerge-batch: " + c.problem);
        EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")),
                  testsupport::ReadBytes(kData + "/expected.csv"))
            << c.options;
    }
    EXPECT_EQ(testsupport::ReadBytes(unmatched), testsupport::ReadBytes(kData + "/unmatched.csv"));
}

}  // namespace
}  // namespace staffmerge
