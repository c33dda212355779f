#include "merge/filesoftherun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

// A run over master.csv and ad.csv into out.csv with two reports, played as the batch command
// plays it: all names are checked first, then the merged file is written, then each report is
// checked and written in turn. Returns the message of the refusal, if any, and notes when it came.
class ReportRun {
public:
    explicit ReportRun(const testsupport::TempDir& dir) : dir_(dir) {
        testsupport::WriteBytes(dir.File("master.csv"), "master");
        testsupport::WriteBytes(dir.File("ad.csv"), "ad");
    }

    std::string Play(const std::string& unmatched, const std::string& unclaimed) {
        FilesOfTheRun run;
        run.Add("MASTER", dir_.File("master.csv"));
        run.Add("AD", dir_.File("ad.csv"));
        run.Add("ZIEL", dir_.File("out.csv"));
        try {
            run.AddReport("--unmatched", dir_.File(unmatched));
            run.AddReport("--unclaimed", dir_.File(unclaimed));
        } catch (const SameFileError& error) {
            refusedByName = true;
            return error.Message();
        }
        testsupport::WriteBytes(dir_.File("out.csv"), "merged");
        for (const std::string& report : {unmatched, unclaimed}) {
            try {
                run.CheckReportBeforeOpening(dir_.File(report));
            } catch (const SameFileError& error) {
                return error.Message();
            }
            testsupport::WriteBytes(dir_.File(report), "report " + report);
        }
        return "";
    }

    bool refusedByName = false;

private:
    const testsupport::TempDir& dir_;
};

TEST(FilesOfTheRun, AReportNeverLandsOnAnotherFileOfTheRun) {
    const struct {
        const char* what;
        std::function<void(const testsupport::TempDir&)> prepare;
        std::string unmatched;
        std::string unclaimed;
        bool byName;
        std::string refusedAs;  // "" when the run goes through
        std::string other;
        std::string otherAs;
    } cases[] = {
        {"two new files", [](auto&) {}, "u.csv", "c.csv", false, "", "", ""},
        {"an input's name", [](auto&) {}, "u.csv", "ad.csv", true, "--unclaimed", "ad.csv", "AD"},
        {"a hard link to an input",
         [](auto& dir) {
             std::filesystem::create_hard_link(dir.File("master.csv"), dir.File("m"));
         },
         "m", "c.csv", true, "--unmatched", "master.csv", "MASTER"},
        {"the merged file's name differently spelt", [](auto&) {}, "./out.csv", "c.csv", true,
         "--unmatched", "out.csv", "ZIEL"},
#if defined(_WIN32)
        {"the merged file's name in other case", [](auto&) {}, "OUT.CSV", "c.csv", true,
         "--unmatched", "out.csv", "ZIEL"},
        {"the other report's name in other case", [](auto&) {}, "u.csv", "U.Csv", true,
         "--unclaimed", "u.csv", "--unmatched"},
#else
        // Linux names files by their bytes: these are two files.
        {"names that differ in case only", [](auto&) {}, "OUT.CSV", "c.csv", false, "", "", ""},
        // Links that lead nowhere yet: only the open can tell where they land.
        {"a dangling link to the merged file",
         [](auto& dir) { std::filesystem::create_symlink("out.csv", dir.File("link")); }, "link",
         "c.csv", false, "--unmatched", "out.csv", "ZIEL"},
        {"a dangling link to the other report",
         [](auto& dir) { std::filesystem::create_symlink("u.csv", dir.File("link")); }, "u.csv",
         "link", false, "--unclaimed", "u.csv", "--unmatched"},
#endif
    };
    for (const auto& c : cases) {
        const testsupport::TempDir dir;
        ReportRun run(dir);
        c.prepare(dir);
        const std::string message = run.Play(c.unmatched, c.unclaimed);
        if (c.refusedAs.empty()) {
            EXPECT_EQ(message, "") << c.what;
            EXPECT_EQ(testsupport::ReadBytes(dir.File(c.unmatched)), "report " + c.unmatched);
            EXPECT_EQ(testsupport::ReadBytes(dir.File(c.unclaimed)), "report " + c.unclaimed);
        } else {
            const std::string report = c.refusedAs == "--unmatched" ? c.unmatched : c.unclaimed;
            EXPECT_EQ(message, "the report of " + c.refusedAs + " '" + dir.File(report) +
                                   "' is the same file as " + c.otherAs + " '" + dir.File(c.other) +
                                   "'")
                << c.what;
            EXPECT_EQ(run.refusedByName, c.byName) << c.what;
        }
        // Nothing the run read or wrote before the refusal is lost.
        EXPECT_EQ(testsupport::ReadBytes(dir.File("master.csv")), "master") << c.what;
        EXPECT_EQ(testsupport::ReadBytes(dir.File("ad.csv")), "ad") << c.what;
        if (!run.refusedByName) {
            EXPECT_EQ(testsupport::ReadBytes(dir.File("out.csv")), "merged") << c.what;
        }
        if (c.other == "u.csv" && !run.refusedByName) {
            EXPECT_EQ(testsupport::ReadBytes(dir.File("u.csv")), "report u.csv") << c.what;
        }
    }
}

}  // namespace
}  // namespace staffmerge
