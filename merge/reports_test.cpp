#include "merge/reports.h"

#include <gtest/gtest.h>

#include <string>

#include "layout/columns.h"
#include "loading/readcommand.h"
#include "merge/join.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

class ReportsTest : public ::testing::Test {
protected:
    // Loads both files, merges them and writes both reports; returns the reports' bytes.
    std::pair<std::string, std::string> Reports(const std::string& master, const std::string& ad) {
        testsupport::WriteBytes(dir.File("master.csv"), master);
        testsupport::WriteBytes(dir.File("ad.csv"), ad);
        ReadCommand(dir.File("master.csv"), dir.File("ad.csv"), employees, directory);
        const JoinResults results = Join(employees, directory);
        FilesOfTheRun run;
        run.AddReport("unmatched", dir.File("unmatched.csv"));
        run.AddReport("unclaimed", dir.File("unclaimed.csv"));
        WriteUnmatchedReport(employees, results, dir.File("unmatched.csv"), run);
        WriteUnclaimedReport(directory, results, dir.File("unclaimed.csv"), run);
        return {testsupport::ReadBytes(dir.File("unmatched.csv")),
                testsupport::ReadBytes(dir.File("unclaimed.csv"))};
    }

    testsupport::TempDir dir;
    StringTable employees{columns::kEmployeeColumns};
    StringTable directory{columns::kDirectoryColumns};
};

TEST_F(ReportsTest, ListTheLeftOutInTheirOrderWrittenAsTheMergedFileWritesFields) {
    const std::string master =
        "Firma;Name;Logon\n"
        "\"Meier; S\xf6hne\";Eva Gro\xdf;egross\n"  // the separator in a field: quoted
        "ACME; \"Jupp\" Schmitz;jupp\n"             // opens with a quote: quoted
        "ACME;Anna;anna\n"                          // merged
        "ACME;Leer;\n"                              // an empty logon name
        "ACME;Eva again;egross\r\n";
    const std::string ad =
        "\"Name\";Logon;V;N;B\xfcro;S;O;P;L;Department;Job Title;Manager;Tel;Mobile;\"a;b\"\n"
        "x;;;;;;;;;;;;;;\n"
        "\"Alt, Anna\";anna;Anna;Alt;1;2;3;4;5;IT;Admin;\"CN=Boss\\, Big\";+49;;a@x.de\n"
        "y;anna;;;;;;;;Alt;;;;;\n"
        "\"Svc; Backup\";svc-backup;;;;;;;;;;;;;backup@x.de\n";
    const auto [unmatched, unclaimed] = Reports(master, ad);
    EXPECT_EQ(unmatched,
              "Firma;Name;Logon\r\n"
              "\"Meier; S\xf6hne\";Eva Gro\xdf;egross\r\n"
              "ACME;\"\"Jupp\" Schmitz\";jupp\r\n"
              "ACME;Leer;\r\n"
              "ACME;Eva again;egross\r\n");
    // The export's header as it was read (its quotes stripped), then the rows nobody took: the
    // one with an empty name, the duplicate and the service account, fifteen cells each.
    EXPECT_EQ(unclaimed,
              "Name;Logon;V;N;B\xfcro;S;O;P;L;Department;Job Title;Manager;Tel;Mobile;\"a;b\"\r\n"
              "x;;;;;;;;;;;;;;\r\n"
              "y;anna;;;;;;;;Alt;;;;;\r\n"
              "\"Svc; Backup\";svc-backup;;;;;;;;;;;;;backup@x.de\r\n");
}

TEST_F(ReportsTest, HoldTheirHeaderOnlyWhenNothingIsLeftOver) {
    const struct {
        const char* what;
        std::string master;
        std::string ad;
        std::string unclaimedHeader;
    } cases[] = {
        // First: an empty file leaves the cells of row 0 as they were, here as at start.
        {"both files empty", "", "", ";;;;;;;;;;;;;;\r\n"},
        {"everyone merged, every entry claimed", "F;N;L\nA;a;a\nB;b;b\n", "0;L\nx;b\nx;a\n",
         "0;L;;;;;;;;;;;;;\r\n"},
        {"both files of their header only", "F;N;L\n", "0;L\n", "0;L;;;;;;;;;;;;;\r\n"},
    };
    for (const auto& c : cases) {
        const auto [unmatched, unclaimed] = Reports(c.master, c.ad);
        EXPECT_EQ(unmatched, "Firma;Name;Logon\r\n") << c.what;
        EXPECT_EQ(unclaimed, c.unclaimedHeader) << c.what;
    }
}

}  // namespace
}  // namespace staffmerge
