#include "reconcile/reports.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "layout/columns.h"
#include "loading/readcommand.h"
#include "merge/join.h"
#include "reconcile/nearmissfinder.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

class ReportsTest : public ::testing::Test {
protected:
    // Loads both files, merges them and writes both reports; returns the reports' bytes.
    std::pair<std::string, std::string> Reports(const std::string& master, const std::string& ad) {
        testsupport::WriteBytes(dir.File("master.csv"), master);
        testsupport::WriteBytes(dir.File("ad.csv"), ad);
        const ReadLayouts layouts =
            ReadCommand(dir.File("master.csv"), dir.File("ad.csv"), employees, directory);
        const JoinResults results =
            JoinUnderRules(employees, directory, {.findNearMisses = FindNearMisses});
        const AccountStatusColumns status = AccountStatusColumnsOf(layouts.directoryExport);
        enabledUnclaimed = EnabledUnclaimedCount(directory, results, status);
        FilesOfTheRun run;
        run.AddReport("unmatched", dir.File("unmatched.csv"));
        run.AddReport("unclaimed", dir.File("unclaimed.csv"));
        WriteUnmatchedReport(employees, results, {directory}, dir.File("unmatched.csv"), run);
        WriteUnclaimedReport(directory, results, dir.File("unclaimed.csv"), run, RealSystemCalls(),
                             status);
        return {testsupport::ReadBytes(dir.File("unmatched.csv")),
                testsupport::ReadBytes(dir.File("unclaimed.csv"))};
    }

    testsupport::TempDir dir;
    std::optional<int> enabledUnclaimed;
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
              "Firma;Name;Logon;Hinweis\r\n"
              "\"Meier; S\xf6hne\";Eva Gro\xdf;egross;\r\n"
              "ACME;\"\"Jupp\" Schmitz\";jupp;\r\n"
              "ACME;Leer;;\r\n"
              "ACME;Eva again;egross;\r\n");
    // The export's header as it was read (its quotes stripped), then the rows nobody took: the
    // one with an empty name, the duplicate and the service account, fifteen cells each.
    EXPECT_EQ(unclaimed,
              "Name;Logon;V;N;B\xfcro;S;O;P;L;Department;Job Title;Manager;Tel;Mobile;\"a;b\";"
              "Konto;Letzte Anmeldung\r\n"
              "x;;;;;;;;;;;;;;;;\r\n"
              "y;anna;;;;;;;;Alt;;;;;;;\r\n"
              "\"Svc; Backup\";svc-backup;;;;;;;;;;;;;backup@x.de;;\r\n");
    // An export in the fixed layout says nothing of which accounts may sign in: no count.
    EXPECT_EQ(enabledUnclaimed, std::nullopt);
}

TEST_F(ReportsTest, HoldTheirHeaderOnlyWhenNothingIsLeftOver) {
    const struct {
        const char* what;
        std::string master;
        std::string ad;
        std::string unclaimedHeader;
    } cases[] = {
        // First: an empty file leaves the cells of row 0 as they were, here as at start.
        {"both files empty", "", "", ";;;;;;;;;;;;;;;Konto;Letzte Anmeldung\r\n"},
        {"everyone merged, every entry claimed", "F;N;L\nA;a;a\nB;b;b\n", "0;L\nx;b\nx;a\n",
         "0;L;;;;;;;;;;;;;;Konto;Letzte Anmeldung\r\n"},
        {"both files of their header only", "F;N;L\n", "0;L\n",
         "0;L;;;;;;;;;;;;;;Konto;Letzte Anmeldung\r\n"},
    };
    for (const auto& c : cases) {
        const auto [unmatched, unclaimed] = Reports(c.master, c.ad);
        EXPECT_EQ(unmatched, "Firma;Name;Logon;Hinweis\r\n") << c.what;
        EXPECT_EQ(unclaimed, c.unclaimedHeader) << c.what;
    }
}

// Exports of PowerShell, the LDAP tools and a cloud directory say whether each account may still
// sign in, and when it last did: the report says it of every entry nobody claims.
TEST_F(ReportsTest, UnclaimedEntriesSayWhetherTheirAccountsMaySignIn) {
    const std::string master = "Firma;Name;Logon\nACME;Anna;anna\n";
    const struct {
        std::string name;
        std::string ad;
        std::string unclaimedRows;  // below the header
        int enabledUnclaimed;
    } cases[] = {
        {"PowerShell: Enabled, LastLogonDate in German and US form",
         "SamAccountName,Name,Enabled,LastLogonDate,Department\n"
         "anna,Anna,True,01.02.2024 10:00:00,IT\n"
         "old,Old One,True,15.03.2023 08:12:33,IT\n"
         "gone,Gone,False,3/5/2022 8:12:33 AM,HR\n"
         "svc,Service,,,\n",
         "Old One;old;True;15.03.2023 08:12:33;;;;;;IT;;;;;;aktiv;2023-03-15\r\n"
         "Gone;gone;False;3/5/2022 8:12:33 AM;;;;;;HR;;;;;;deaktiviert;2022-03-05\r\n"
         "Service;svc;;;;;;;;;;;;;;;\r\n",
         1},
        {"LDAP: userAccountControl and lastLogonTimestamp past the fifteenth column",
         "dn,sAMAccountName,cn,a,b,c,d,e,f,g,h,i,j,k,l,department,userAccountControl,"
         "lastLogonTimestamp\n"
         "\"CN=Anna\",anna,Anna,,,,,,,,,,,,,IT,512,133548763530000000\n"
         "\"CN=x\",x1,X1,,,,,,,,,,,,,IT,514,0\n"
         "\"CN=y\",x2,X2,,,,,,,,,,,,,IT,66048,133548763530000000\n"
         "\"CN=z\",x3,X3,,,,,,,,,,,,,IT,66050,\n",
         // 133548763530000000 is 2024-03-14 07:52:33 UTC.
         "X1;x1;514;0;CN=x;;;;;IT;;;;;;deaktiviert;\r\n"
         "X2;x2;66048;133548763530000000;CN=y;;;;;IT;;;;;;aktiv;2024-03-14\r\n"
         "X3;x3;66050;;CN=z;;;;;IT;;;;;;deaktiviert;\r\n",
         1},
        {"a cloud download: accountEnabled and the sign-in time",
         "userPrincipalName,displayName,department,accountEnabled,lastSignInDateTime\n"
         "anna,Anna,IT,true,2024-03-15T08:12:33Z\n"
         "b@x,B,IT,TRUE,2024-12-01T00:00:00Z\n",
         "B;b@x;TRUE;2024-12-01T00:00:00Z;;;;;;IT;;;;;;aktiv;2024-12-01\r\n", 1},
        // A duplicate is nobody's, but counted as a duplicate: its account is said, not counted.
        {"an enabled duplicate of a merged account",
         "SamAccountName,Name,Enabled\nanna,Anna,True\nanna,Anna alt,True\nsvc,Service,True\n",
         "Anna alt;anna;True;;;;;;;;;;;;;aktiv;\r\nService;svc;True;;;;;;;;;;;;;aktiv;\r\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [unmatched, unclaimed] = Reports(master, c.ad);
        EXPECT_EQ(unclaimed.substr(unclaimed.find("\r\n") + 2), c.unclaimedRows);
        EXPECT_EQ(enabledUnclaimed, c.enabledUnclaimed);
    }
}

}  // namespace
}  // namespace staffmerge
