#include "merge/joinresults.h"

#include <gtest/gtest.h>

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "layout/columns.h"
#include "loading/readcommand.h"
#include "merge/join.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

class JoinResultsTest : public ::testing::Test {
protected:
    JoinResults ReadAndJoin(const std::string& master, const std::string& ad) {
        testsupport::WriteBytes(dir.File("master.csv"), master);
        testsupport::WriteBytes(dir.File("ad.csv"), ad);
        ReadCommand(dir.File("master.csv"), dir.File("ad.csv"), employees, directory);
        return Join(employees, directory);
    }

    testsupport::TempDir dir;
    StringTable employees{columns::kEmployeeColumns};
    StringTable directory{columns::kDirectoryColumns};
};

// Every row's findings in one list, to compare at a glance: employee rows that are unmatched,
// directory rows that are unclaimed, and each shadowed row with the row that wins over it.
struct Findings {
    std::vector<int> unmatched;
    std::vector<int> unclaimed;
    std::vector<std::pair<int, int>> shadowed;
    bool operator==(const Findings&) const = default;
};

Findings FindingsOf(const JoinResults& results, int employeeRows, int directoryRows) {
    Findings findings;
    // Row 0 and rows beyond the tables are asked too: they never count.
    for (int row = 0; row <= employeeRows; ++row) {
        if (results.IsUnmatched(row)) {
            findings.unmatched.push_back(row);
        }
    }
    for (int row = 0; row <= directoryRows; ++row) {
        if (results.IsUnclaimed(row)) {
            findings.unclaimed.push_back(row);
        }
        if (results.WinningRowOf(row) != 0) {
            findings.shadowed.emplace_back(row, results.WinningRowOf(row));
        }
    }
    return findings;
}

void ExpectCountsAgree(const JoinResults& results, const Findings& findings) {
    EXPECT_EQ(results.UnmatchedCount(), static_cast<int>(findings.unmatched.size()));
    EXPECT_EQ(results.MergedCount(), results.EmployeeCount() - results.UnmatchedCount());
    EXPECT_EQ(results.UnclaimedCount(), static_cast<int>(findings.unclaimed.size()));
    EXPECT_EQ(results.ShadowedCount(), static_cast<int>(findings.shadowed.size()));
}

TEST_F(JoinResultsTest, NamesWhoWasLeftOutAndWhatNobodyClaims) {
    const std::string master =
        "Firma;Name;Logon\r\n"
        "A;Anna;anna\r\n"   // 1: merged with directory row 2
        "B;Bert;bert\r\n"   // 2: no entry
        "C;Leer;\r\n"       // 3: an empty logon name is never merged
        "D;ANNA;ANNA\r\n"   // 4: case counts
        "E;Anna;anna\r\n"   // 5: the same entry again
        "F;Dora;dora\r\n";  // 6: the first of three entries
    const std::string ad =
        "Name;Logon\r\n"
        "x;\r\n"       // 1: empty, unclaimed, shadows nothing
        "x;anna\r\n"   // 2
        "x;\r\n"       // 3: empty again: no duplicate, as an empty name names nobody
        "x;dora\r\n"   // 4
        "x;dora\r\n"   // 5: loses to 4
        "x;anna\r\n"   // 6: loses to 2
        "x;svc\r\n"    // 7: a service account
        "x;dora\r\n";  // 8: loses to 4, not to 5
    const JoinResults results = ReadAndJoin(master, ad);
    EXPECT_EQ(results.EmployeeCount(), 6);
    EXPECT_EQ(results.MergedCount(), 3);
    EXPECT_EQ(results.DirectoryCount(), 8);
    const Findings findings = FindingsOf(results, 7, 9);
    EXPECT_EQ(findings, (Findings{{2, 3, 4}, {1, 3, 5, 6, 7, 8}, {{5, 4}, {6, 2}, {8, 4}}}));
    ExpectCountsAgree(results, findings);
}

TEST_F(JoinResultsTest, RightAfterStartNothingIsMergedOrClaimed) {
    // Five empty rows each: empty logon names, so nobody is merged and nothing is a duplicate.
    const JoinResults results = Join(employees, directory);
    EXPECT_EQ(results.EmployeeCount(), 4);
    const Findings findings = FindingsOf(results, 5, 5);
    EXPECT_EQ(findings, (Findings{{1, 2, 3, 4}, {1, 2, 3, 4}, {}}));
    ExpectCountsAgree(results, findings);
}

// The findings by the definitions, the slow way: each employee scans the directory from the top,
// as the merge once did, and each directory row looks for an earlier row with its name.
Findings ScanFromTheTop(const std::vector<std::string>& employeeLogons,
                        const std::vector<std::string>& directoryLogons) {
    Findings findings;
    std::vector<bool> claimed(directoryLogons.size() + 1);
    for (size_t employee = 0; employee < employeeLogons.size(); ++employee) {
        size_t entry = 0;
        while (entry < directoryLogons.size() &&
               (employeeLogons[employee].empty() ||
                directoryLogons[entry] != employeeLogons[employee])) {
            ++entry;
        }
        if (entry == directoryLogons.size()) {
            findings.unmatched.push_back(static_cast<int>(employee) + 1);
        } else {
            claimed[entry] = true;
        }
    }
    for (size_t entry = 0; entry < directoryLogons.size(); ++entry) {
        if (!claimed[entry]) {
            findings.unclaimed.push_back(static_cast<int>(entry) + 1);
        }
        for (size_t earlier = 0; earlier < entry && !directoryLogons[entry].empty(); ++earlier) {
            if (directoryLogons[earlier] == directoryLogons[entry]) {
                findings.shadowed.emplace_back(entry + 1, earlier + 1);
                break;
            }
        }
    }
    return findings;
}

TEST_F(JoinResultsTest, AgreesWithAScanFromTheTopOverManyRows) {
    // Enough rows for the lookups and the index to go in several batches, with duplicates, empty
    // names and gaps on both sides of their edges.
    std::vector<std::string> employeeLogons;
    std::vector<std::string> directoryLogons;
    for (int k = 1; k <= 150; ++k) {
        employeeLogons.push_back(k % 11 == 0 ? "" : "u" + std::to_string(k % 97));
        if (k % 3 != 0) {
            directoryLogons.push_back("u" + std::to_string(k));
        }
        if (k % 7 == 0) {
            directoryLogons.push_back("u" + std::to_string(k / 7));
        }
        if (k % 13 == 0) {
            directoryLogons.emplace_back();
        }
    }
    std::string master = "F;N;L\r\n";
    for (const std::string& logon : employeeLogons) {
        master += "C;N;" + logon + "\r\n";
    }
    std::string ad = "0;L\r\n";
    for (const std::string& logon : directoryLogons) {
        ad += "x;" + logon + "\r\n";
    }
    const JoinResults results = ReadAndJoin(master, ad);
    const int employeeRows = static_cast<int>(employeeLogons.size()) + 1;
    const int directoryRows = static_cast<int>(directoryLogons.size()) + 1;
    const Findings expected = ScanFromTheTop(employeeLogons, directoryLogons);
    ASSERT_FALSE(expected.shadowed.empty());
    ASSERT_FALSE(expected.unmatched.empty());
    const Findings findings = FindingsOf(results, employeeRows, directoryRows);
    EXPECT_EQ(findings, expected);
    ExpectCountsAgree(results, findings);

    // Rows the tables still hold beyond their row counts take no part.
    const JoinResults fewer = ReadAndJoin("F;N;L\r\nC;N;u3\r\n", "0;L\r\nx;u1\r\n");
    EXPECT_EQ(FindingsOf(fewer, employeeRows, directoryRows), (Findings{{1}, {1}, {}}));
}

TEST_F(JoinResultsTest, AJoinAskedToStopGivesNothingNotAPartOfItsResult) {
    ReadAndJoin("F;N;L\r\nC;N;u1\r\nC;N;u2\r\n", "0;L\r\nx;u2\r\n");
    std::stop_source stop;
    const std::optional<JoinResults> wanted =
        JoinUnlessStopped(employees, directory, stop.get_token());
    ASSERT_TRUE(wanted.has_value());
    EXPECT_EQ(FindingsOf(*wanted, 3, 2), (Findings{{1}, {}, {}}));
    stop.request_stop();
    EXPECT_FALSE(JoinUnlessStopped(employees, directory, stop.get_token()).has_value());
}

}  // namespace
}  // namespace staffmerge
