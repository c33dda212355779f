#include "merge/filesoftherun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

using testsupport::TempDir;

// The rule's answers, each asked on its own: when the batch command asks them is its own tests'
// business.

// A run over master.csv and ad.csv (both there) into out.csv, the files labelled as the batch
// command labels them.
FilesOfTheRun RunOf(const TempDir& dir) {
    testsupport::WriteBytes(dir.File("master.csv"), "master");
    testsupport::WriteBytes(dir.File("ad.csv"), "ad");
    FilesOfTheRun run;
    run.Add("MASTER", dir.File("master.csv"));
    run.Add("AD", dir.File("ad.csv"));
    run.Add("ZIEL", dir.File("out.csv"));
    return run;
}

// The message of a refusal of `report`, labelled `label`, as the same file as `other`: its German
// source text; the batch command's tests see it in English too.
std::string Refusal(const TempDir& dir, const std::string& label, const std::string& report,
                    const std::string& otherLabel, const std::string& other) {
    return "der Bericht von " + label + " '" + dir.File(report) + "' ist dieselbe Datei wie " +
           otherLabel + " '" + dir.File(other) + "'";
}

// What a call answered: "" when it let the report pass, else the message of its refusal.
std::string Answer(const std::function<void()>& call) {
    try {
        call();
    } catch (const SameFileError& error) {
        return error.Message();
    }
    return "";
}

TEST(FilesOfTheRun, AReportWhoseNameLeadsToAnotherFileOfTheRunIsRefusedByName) {
    const struct {
        const char* what;
        std::function<void(const TempDir&)> prepare;
        std::string unclaimed;   // added after --unmatched u.csv
        std::string otherLabel;  // "" when it passes
        std::string other;
    } cases[] = {
        {"a new file", [](auto&) {}, "c.csv", "", ""},
        {"an input's name", [](auto&) {}, "ad.csv", "AD", "ad.csv"},
        {"a hard link to an input",
         [](auto& dir) {
             std::filesystem::create_hard_link(dir.File("master.csv"), dir.File("m"));
         },
         "m", "MASTER", "master.csv"},
        // Not there yet: the names alone say it.
        {"the merged file's name differently spelt", [](auto&) {}, "./out.csv", "ZIEL", "out.csv"},
        {"the other report's name", [](auto&) {}, "u.csv", "--unmatched", "u.csv"},
#if defined(_WIN32)
        {"the merged file's name in other case", [](auto&) {}, "OUT.CSV", "ZIEL", "out.csv"},
        {"the other report's name in other case", [](auto&) {}, "U.Csv", "--unmatched", "u.csv"},
#else
        // Linux names files by their bytes: these are two files.
        {"the merged file's name in other case", [](auto&) {}, "OUT.CSV", "", ""},
        {"a link to an input",
         [](auto& dir) { std::filesystem::create_symlink("ad.csv", dir.File("link")); }, "link",
         "AD", "ad.csv"},
        // Where it leads only the open can tell, once the merged file is there.
        {"a dangling link to the merged file",
         [](auto& dir) { std::filesystem::create_symlink("out.csv", dir.File("link")); }, "link",
         "", ""},
#endif
    };
    for (const auto& c : cases) {
        const TempDir dir;
        FilesOfTheRun run = RunOf(dir);
        c.prepare(dir);
        ASSERT_EQ(Answer([&] { run.AddReport("--unmatched", dir.File("u.csv")); }), "") << c.what;
        EXPECT_EQ(Answer([&] { run.AddReport("--unclaimed", dir.File(c.unclaimed)); }),
                  c.otherLabel.empty()
                      ? ""
                      : Refusal(dir, "--unclaimed", c.unclaimed, c.otherLabel, c.other))
            << c.what;
        // Asking touches no file.
        EXPECT_EQ(testsupport::ReadBytes(dir.File("master.csv")), "master") << c.what;
        EXPECT_EQ(testsupport::ReadBytes(dir.File("ad.csv")), "ad") << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.csv"))) << c.what;
    }
}

TEST(FilesOfTheRun, AMergedFileWhoseNameLeadsToAnInputIsRefusedByName) {
    const struct {
        const char* what;
        std::function<void(const TempDir&)> prepare;
        std::string merged;
        std::string inputLabel;  // "" when it passes
        std::string input;
    } cases[] = {
        {"a new file", [](auto&) {}, "out.csv", "", ""},
        {"an existing file of no input",
         [](auto& dir) { testsupport::WriteBytes(dir.File("old.csv"), "old"); }, "old.csv", "", ""},
        {"the employee list's name", [](auto&) {}, "master.csv", "MASTER", "master.csv"},
        {"the export's name differently spelt", [](auto&) {}, "./ad.csv", "AD", "ad.csv"},
        {"a hard link to an input",
         [](auto& dir) { std::filesystem::create_hard_link(dir.File("ad.csv"), dir.File("h")); },
         "h", "AD", "ad.csv"},
#if defined(_WIN32)
        {"an input's name in other case", [](auto&) {}, "MASTER.CSV", "MASTER", "master.csv"},
#else
        {"an input's name in other case", [](auto&) {}, "MASTER.CSV", "", ""},
        {"a link to an input",
         [](auto& dir) { std::filesystem::create_symlink("master.csv", dir.File("link")); }, "link",
         "MASTER", "master.csv"},
#endif
    };
    for (const auto& c : cases) {
        const TempDir dir;
        testsupport::WriteBytes(dir.File("master.csv"), "master");
        testsupport::WriteBytes(dir.File("ad.csv"), "ad");
        c.prepare(dir);
        FilesOfTheRun run;
        run.Add("MASTER", dir.File("master.csv"));
        run.Add("AD", dir.File("ad.csv"));
        EXPECT_EQ(Answer([&] { run.AddMergedFile("ZIEL", dir.File(c.merged)); }),
                  c.inputLabel.empty()
                      ? ""
                      : "ZIEL '" + dir.File(c.merged) + "' ist dieselbe Datei wie " + c.inputLabel +
                            " '" + dir.File(c.input) + "'")
            << c.what;
        EXPECT_EQ(testsupport::ReadBytes(dir.File("master.csv")), "master") << c.what;
        EXPECT_EQ(testsupport::ReadBytes(dir.File("ad.csv")), "ad") << c.what;
    }
}

// A stream has no name: the merged file is refused on the file a stream stands on.
TEST(FilesOfTheRun, AMergedFileIsRefusedOnTheFileOfAStandardStream) {
    const TempDir dir;
    testsupport::WriteBytes(dir.File("master.csv"), "master");
    const std::string master = dir.File("master.csv");
    const std::optional<FileIdentity> onMaster = IdentityOf(master);
    FileIdentity terminal;  // no file's
    terminal.volume = 7;
    terminal.index = 7;
    // Either end a stream (`-`) on the file it stands on, if any, or a file of that name.
    struct End {
        bool stream;
        std::optional<FileIdentity> identity;
        std::string file;
    };
    const struct {
        const char* what;
        End input;
        End merged;
        std::string refusal;  // "" when it passes
    } cases[] = {
        {"standard input read from the merged file",
         {true, onMaster, ""},
         {false, {}, master},
         "ZIEL '" + master + "' ist dieselbe Datei wie MASTER '-'"},
        {"standard input from a terminal", {true, terminal, ""}, {false, {}, master}, ""},
        {"standard input on no file the system can tell", {true, {}, ""}, {false, {}, master}, ""},
        {"standard output appending to an input",
         {false, {}, master},
         {true, onMaster, ""},
         "ZIEL '-' ist dieselbe Datei wie MASTER '" + master + "'"},
        {"standard output on a terminal", {false, {}, master}, {true, terminal, ""}, ""},
        {"standard output on no file the system can tell, the input not there",
         {false, {}, dir.File("none.csv")},
         {true, {}, ""},
         ""},
        // Standard input and output may be one terminal: two streams are never compared.
        {"both streams on one file", {true, onMaster, ""}, {true, onMaster, ""}, ""},
    };
    for (const auto& c : cases) {
        FilesOfTheRun run;
        if (c.input.stream) {
            run.AddStream("MASTER", "-", c.input.identity);
        } else {
            run.Add("MASTER", c.input.file);
        }
        EXPECT_EQ(Answer([&] {
                      if (c.merged.stream) {
                          run.AddStreamMergedFile("ZIEL", "-", c.merged.identity);
                      } else {
                          run.AddMergedFile("ZIEL", c.merged.file);
                      }
                  }),
                  c.refusal)
            << c.what;
    }
    EXPECT_EQ(testsupport::ReadBytes(master), "master");
}

// Checks the report on the file its open finds: the file the name leads to now, made when it is
// not there, as the open makes it.
void CheckOpened(const FilesOfTheRun& run, const std::filesystem::path& report) {
    if (!std::filesystem::exists(report)) {
        testsupport::WriteBytes(report, "");
    }
    run.CheckOpenedReport(report, IdentityOf(report).value());
}

TEST(FilesOfTheRun, AnOpenedReportIsRefusedWhenItIsNowAnotherFileOfTheRun) {
    // Both reports passed by name; then the files changed as described, and the --unclaimed
    // report has been opened.
    const struct {
        const char* what;
        std::function<void(const TempDir&)> change;
        std::string unclaimed;
        std::string otherLabel;  // "" when it passes
        std::string other;
    } cases[] = {
        {"a new file", [](auto&) {}, "c.csv", "", ""},
        {"a file of that name from an earlier run",
         [](auto& dir) { testsupport::WriteBytes(dir.File("c.csv"), "old report"); }, "c.csv", "",
         ""},
        {"a hard link to an input made since",
         [](auto& dir) {
             std::filesystem::create_hard_link(dir.File("master.csv"), dir.File("m"));
         },
         "m", "MASTER", "master.csv"},
#if !defined(_WIN32)
        {"a link to the merged file, written since",
         [](auto& dir) { testsupport::WriteBytes(dir.File("out.csv"), "merged"); }, "to-out",
         "ZIEL", "out.csv"},
        {"a link to the other report, written since",
         [](auto& dir) { testsupport::WriteBytes(dir.File("u.csv"), "report"); }, "to-u",
         "--unmatched", "u.csv"},
#endif
    };
    for (const auto& c : cases) {
        const TempDir dir;
        FilesOfTheRun run = RunOf(dir);
#if !defined(_WIN32)
        std::filesystem::create_symlink("out.csv", dir.File("to-out"));
        std::filesystem::create_symlink("u.csv", dir.File("to-u"));
#endif
        run.AddReport("--unmatched", dir.File("u.csv"));
        run.AddReport("--unclaimed", dir.File(c.unclaimed));
        c.change(dir);
        EXPECT_EQ(Answer([&] { CheckOpened(run, dir.File(c.unclaimed)); }),
                  c.otherLabel.empty()
                      ? ""
                      : Refusal(dir, "--unclaimed", c.unclaimed, c.otherLabel, c.other))
            << c.what;
        EXPECT_EQ(testsupport::ReadBytes(dir.File("master.csv")), "master") << c.what;
    }
}

// A standard stream (the batch command's `-`) is the file it stands on, if any, and no name: a
// report is refused on that file, and never for the name `-` or against another stream.
TEST(FilesOfTheRun, AStandardStreamIsTheFileItStandsOnAndNoName) {
    const TempDir dir;
    FileIdentity terminal;  // no file's
    terminal.volume = 7;
    terminal.index = 7;

    // Standard input and output on one terminal, while the report to standard output is opened.
    testsupport::WriteBytes(dir.File("ad.csv"), "ad");
    FilesOfTheRun reading;
    reading.AddStream("MASTER", "-", terminal);
    reading.Add("AD", dir.File("ad.csv"));
    reading.Add("ZIEL", dir.File("out.csv"));
    reading.AddStreamReport("--unmatched", "-", terminal);
    EXPECT_EQ(Answer([&] { reading.CheckOpenedReport("-", terminal); }), "");
    // Standard output appending to an input.
    EXPECT_EQ(
        Answer([&] { reading.CheckOpenedReport("-", IdentityOf(dir.File("ad.csv")).value()); }),
        "der Bericht von --unmatched '-' ist dieselbe Datei wie AD '" + dir.File("ad.csv") + "'");

    // Standard output redirected to the file a report names.
    testsupport::WriteBytes(dir.File("out.csv"), "merged");
    FilesOfTheRun writing;
    writing.Add("MASTER", dir.File("master.csv"));
    writing.Add("AD", dir.File("ad.csv"));
    writing.AddStream("ZIEL", "-", IdentityOf(dir.File("out.csv")));
    ASSERT_EQ(Answer([&] { writing.AddReport("--unclaimed", dir.File("out.csv")); }), "");
    EXPECT_EQ(Answer([&] { CheckOpened(writing, dir.File("out.csv")); }),
              "der Bericht von --unclaimed '" + dir.File("out.csv") +
                  "' ist dieselbe Datei wie ZIEL '-'");
}

TEST(FilesOfTheRun, OnlyAReportTheRunAddedCanBeChecked) {
    const TempDir dir;
    FilesOfTheRun run = RunOf(dir);
    run.AddReport("--unmatched", dir.File("u.csv"));
    EXPECT_NO_THROW(CheckOpened(run, dir.File("u.csv")));
    EXPECT_THROW(run.CheckOpenedReport(dir.File("c.csv"), FileIdentity{}), std::logic_error);
}

}  // namespace
}  // namespace staffmerge
