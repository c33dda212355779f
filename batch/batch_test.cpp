#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "testsupport/batchrun.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::Outcome;

// Runs the installed program as a script would, and captures what it prints.
Outcome RunBatch(const std::string& arguments, const testsupport::TempDir& dir,
                 const std::string& stdoutFile = "") {
    const std::string out = stdoutFile.empty() ? dir.File("stdout") : stdoutFile;
    const std::string err = dir.File("stderr");
    const std::string command = std::string("'") + STAFFMERGE_BATCH_PROGRAM + "' " + arguments +
                                " >'" + out + "' 2>'" + err + "'";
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

TEST(Batch, ArgumentsAreCheckedAndExplained) {
    const testsupport::TempDir dir;
    for (const char* arguments : {"", "a b", "a b c d"}) {
        const Outcome outcome = RunBatch(arguments, dir);
        EXPECT_EQ(outcome.status, 2) << arguments;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err.rfind("Usage: staffmerge-batch MASTER AD ZIEL\n", 0), 0u);
    }
    const Outcome help = RunBatch("--help", dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("MASTER  the employee list"), std::string::npos);
    EXPECT_NE(help.out.find("ZIEL    the merged file"), std::string::npos);
    EXPECT_NE(help.out.find("--version  show the version and exit"), std::string::npos);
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

}  // namespace
}  // namespace staffmerge
