/*
 * Tests the hints for employees without a directory entry, from case folding through the join to
 * the sentence the user reads. The fixture writes a small list and export as CSV files, reads and
 * joins them, and puts the hint into words, so most cases compare whole sentences. The last tests
 * check line numbers against the file and the choice between the report's German and the user's
 * language.
 */
#include "merge/nearmisses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/columns.h"
#include "loading/readcommand.h"
#include "merge/casefold.h"
#include "merge/join.h"
#include "reconcile/nearmissfinder.h"
#include "reconcile/nearmisstext.h"
#include "testsupport/spokenlanguage.h"
#include "testsupport/tempdir.h"

namespace staffmerge {
namespace {

// The encoding is judged from the bytes themselves. In "M\xdcLLER" the \xdc is followed by a plain
// letter, which UTF-8 does not allow, so the text is folded as Windows-1252. The multiplication
// sign lies amid the capitals in Latin-1 and would be changed by a fold that shifts the whole
// range.
TEST(FoldCase, MakesCapitalsSmallInTheTextsOwnEncoding) {
    const struct {
        std::string text;
        std::string folded;
    } cases[] = {
        {"JMueller-01_X", "jmueller-01_x"},
        // UTF-8: Latin-1's, Latin Extended-A's (one pair of each run), Greek and Cyrillic capitals.
        {"M\xc3\x9cLLER \xc3\x80\xc3\x9e", "m\xc3\xbcller \xc3\xa0\xc3\xbe"},
        {"\xc4\x80\xc5\x81\xc5\x8a\xc5\xb8\xc5\xbd", "\xc4\x81\xc5\x82\xc5\x8b\xc3\xbf\xc5\xbe"},
        {"\xce\x91\xce\xa9 \xd0\x81\xd0\x90\xd0\xaf", "\xce\xb1\xcf\x89 \xd1\x91\xd0\xb0\xd1\x8f"},
        // Not capitals: ×, ß, the dotted capital I (no pair of the same length), a small letter.
        {"\xc3\x97\xc3\x9f\xc4\xb0\xc3\xbc", "\xc3\x97\xc3\x9f\xc4\xb0\xc3\xbc"},
        // Windows-1252: Latin-1's capitals, Š, Œ, Ž and Ÿ; × stays.
        {"M\xdcLLER \xc0\xde\xd7 \x8a\x8c\x8e\x9f", "m\xfcller \xe0\xfe\xd7 \x9a\x9c\x9e\xff"},
        // A three-byte letter (€) beside a capital: UTF-8 still, only the capital changes.
        {"\xe2\x82\xac\xc3\x84", "\xe2\x82\xac\xc3\xa4"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        FoldCase(text);
        EXPECT_EQ(text, c.folded) << c.text;
    }
}

// Each HintFor call rewrites both files and replaces the tables and `join`, so what a test checks
// on `join` afterwards belongs to the last call.
class NearMissTest : public ::testing::Test {
protected:
    // One employee of this logon name against an export of these logon names, one entry each; the
    // hint for the employee in words, the logon bytes as they are, or "" when there is none.
    std::string HintFor(const std::string& logon, const std::vector<std::string>& entries,
                        const JoinRules& rules = {.findNearMisses = FindNearMisses}) {
        std::string ad = "Name;Logon\n";
        for (const std::string& entry : entries) {
            ad += "x;" + entry + "\n";
        }
        testsupport::WriteBytes(dir.File("master.csv"), "Firma;Name;Logon\nA;B;" + logon + "\n");
        testsupport::WriteBytes(dir.File("ad.csv"), ad);
        ReadCommand(dir.File("master.csv"), dir.File("ad.csv"), employees, directory);
        join = JoinUnderRules(employees, directory, rules);
        // The list holds a single employee, so row 1 is the one to ask for.
        const NearMiss* miss = join.NearMissesFound().Of(1);
        if (miss == nullptr) {
            return "";
        }
        const NearMissText text = DescribeNearMiss(*miss, directory, RecordLines());
        return std::string(text.lead) + std::string(text.logon) + text.rest;
    }

    testsupport::TempDir dir;
    StringTable employees{columns::kEmployeeColumns};
    StringTable directory{columns::kDirectoryColumns};
    JoinResults join;
};

TEST_F(NearMissTest, NamesTheFirstEntryAndTheFewestRelaxationsThatFit) {
    // The differences are always named in the order case, domain, sign-in: two are joined by
    // "und", three by a comma and "und".
    const std::string kCase = "Gross-/Kleinschreibung";
    const std::string kDomain = "Domain (DOMAIN\\user)";
    const std::string kSignIn = "Anmeldeform user@domain";
    const struct {
        const char* what;
        std::string logon;
        std::vector<std::string> entries;
        std::string hint;
    } cases[] = {
        {"case",
         "JMueller",
         {"egross", "jmueller"},
         "fast gleich: jmueller, Zeile 3, nur " + kCase},
        {"domain on the list",
         "FIRMA\\jmueller",
         {"jmueller"},
         "fast gleich: jmueller, Zeile 2, nur " + kDomain},
        {"domain in the export",
         "jmueller",
         {"FIRMA\\jmueller"},
         "fast gleich: FIRMA\\jmueller, Zeile 2, nur " + kDomain},
        {"sign-in form on the list",
         "jmueller@firma.example",
         {"jmueller"},
         "fast gleich: jmueller, Zeile 2, nur " + kSignIn},
        {"sign-in form in the export",
         "jmueller",
         {"jmueller@firma.example"},
         "fast gleich: jmueller@firma.example, Zeile 2, nur " + kSignIn},
        {"domain and case",
         "FIRMA\\JMueller",
         {"jmueller"},
         "fast gleich: jmueller, Zeile 2, nur " + kCase + " und " + kDomain},
        {"all three",
         "JMueller@firma.example",
         {"FIRMA\\jmueller"},
         "fast gleich: FIRMA\\jmueller, Zeile 2, nur " + kCase + ", " + kDomain + " und " +
             kSignIn},
        // The first in the export's order is named, even where a later one needs less.
        {"three fit",
         "jmueller",
         {"FIRMA\\JMUELLER", "egross", "JMueller", "jmueller@x"},
         "fast gleich: FIRMA\\JMUELLER, Zeile 2, nur " + kCase + " und " + kDomain +
             ", und 2 weitere"},
        {"two fit",
         "jmueller",
         {"JMUELLER", "Jmueller"},
         "fast gleich: JMUELLER, Zeile 2, nur " + kCase + ", und 1 weiterer"},
        // A duplicate that loses to the entry above could never be merged: no second candidate.
        {"a duplicate of the candidate",
         "JMueller",
         {"jmueller", "jmueller"},
         "fast gleich: jmueller, Zeile 2, nur " + kCase},
        {"UTF-8 letters",
         "M\xc3\x9cLLER",
         {"m\xc3\xbcller"},
         "fast gleich: m\xc3\xbcller, Zeile 2, nur " + kCase},
        {"Windows-1252 letters",
         "M\xdcLLER",
         {"m\xfcller"},
         "fast gleich: m\xfcller, Zeile 2, nur " + kCase},
        // Each name is folded in its own encoding, never converted to the other's.
        {"the same letters in two encodings", "M\xdcLLER", {"m\xc3\xbcller"}, ""},
        {"a true non-match", "kunbekannt", {"jmueller", "kunbekannt2", "FIRMA\\kunbekann"}, ""},
        {"an empty name", "", {"", "FIRMA\\", "@firma.example"}, ""},
        {"empty after the domain", "FIRMA\\", {"OTHER\\", "@x"}, ""},
        {"empty before the '@'", "@firma.example", {"@other.example", "X\\"}, ""},
    };
    // The empty names are not the same text, but each becomes empty once its domain or sign-in
    // part is gone, and an empty name must give no hint.
    for (const auto& c : cases) {
        EXPECT_EQ(HintFor(c.logon, c.entries), c.hint) << c.what;
    }
}

TEST_F(NearMissTest, NothingIsLookedForWhenEveryoneIsMergedOrWhenNotAsked) {
    // The exact entry is merged although the one before it differs only in case, so nobody is left
    // to look for.
    EXPECT_EQ(HintFor("jmueller", {"JMUELLER", "jmueller"}), "");
    EXPECT_EQ(join.NearMissesFound().Count(), 0);
    // Empty rules carry no finder: the names would fit, yet there is no hint and the employee
    // stays unmatched.
    EXPECT_EQ(HintFor("JMueller", {"jmueller"}, {}), "");
    EXPECT_EQ(join.UnmatchedCount(), 1);
}

TEST_F(NearMissTest, IgnoringCaseMergesWhatDiffersInCaseAndHintsAtTheRest) {
    // No hint here means success: \xdc folds to \xfc, so the employee is merged with entry row 2,
    // as the next check confirms.
    EXPECT_EQ(HintFor("M\xdcLLER", {"egross", "m\xfcller"},
                      {.ignoreCase = true, .findNearMisses = FindNearMisses}),
              "");
    EXPECT_EQ(join.EntryOf(1), 2);
    // Case is no longer named: the merge compared without it.
    EXPECT_EQ(HintFor("FIRMA\\JMueller", {"jmueller"},
                      {.ignoreCase = true, .findNearMisses = FindNearMisses}),
              "fast gleich: jmueller, Zeile 2, nur Domain (DOMAIN\\user)");
    // Names the same but for case are duplicates then: the first wins.
    EXPECT_EQ(HintFor("JMueller", {"JMUELLER", "jmueller", ""},
                      {.ignoreCase = true, .findNearMisses = FindNearMisses}),
              "");
    // Entry 1 wins, entry 2 is the same name but for case and loses to it. Entry 3 has no name, so
    // it loses to nobody and is not counted as shadowed.
    EXPECT_EQ(join.EntryOf(1), 1);
    EXPECT_EQ(join.WinningRowOf(2), 1);
    EXPECT_EQ(join.WinningRowOf(3), 0);
    EXPECT_EQ(join.ShadowedCount(), 1);
}

TEST_F(NearMissTest, LinesCountFromTheHeaderOfTheFile) {
    testsupport::WriteBytes(dir.File("master.csv"), "Firma;Name;Logon\nA;B;JMueller\n");
    // A PowerShell export: its type line comes before the header, which is line 2.
    testsupport::WriteBytes(
        dir.File("ad.csv"),
        "#TYPE Selected.Microsoft.ActiveDirectory.Management.ADUser\n"
        "\"SamAccountName\",\"Name\"\n\"egross\",\"Eva\"\n\"jmueller\",\"J\"\n");
    const ReadLayouts layouts =
        ReadCommand(dir.File("master.csv"), dir.File("ad.csv"), employees, directory);
    join = JoinUnderRules(employees, directory, {.findNearMisses = FindNearMisses});
    // Stops the test before a missing hint is dereferenced below.
    ASSERT_NE(join.NearMissesFound().Of(1), nullptr);
    EXPECT_EQ(
        DescribeNearMiss(*join.NearMissesFound().Of(1), directory, layouts.directoryExport.lines)
            .rest,
        ", Zeile 4, nur Gross-/Kleinschreibung");
}

TEST_F(NearMissTest, TheReportKeepsItsGermanWordsWhereTheUserReadsEnglish) {
    testsupport::WriteBytes(dir.File("master.csv"), "Firma;Name;Logon\nA;B;jmueller\nA;C;eva\n");
    testsupport::WriteBytes(dir.File("ad.csv"),
                            "Name;Logon\nJ;JMueller\nJ;CORP\\jmueller\nJ;jmueller@corp\n"
                            "E;CORP\\EVA\n");
    (void)ReadCommand(dir.File("master.csv"), dir.File("ad.csv"), employees, directory);
    join = JoinUnderRules(employees, directory, {.findNearMisses = FindNearMisses});
    ASSERT_NE(join.NearMissesFound().Of(1), nullptr);
    ASSERT_NE(join.NearMissesFound().Of(2), nullptr);
    // Set before any wording is made: the report's words must stay German although the user's
    // language is now English.
    const testsupport::SpokenLanguage english(Language::kEnglish);
    // The hint is found once by the join; only the wording differs between the calls, so entry,
    // line and count must agree in both languages.
    const auto words = [&](int row, HintWords language) {
        const NearMissText text =
            DescribeNearMiss(*join.NearMissesFound().Of(row), directory, RecordLines(), language);
        return text.lead + std::string(text.logon) + text.rest;
    };
    EXPECT_EQ(words(1, HintWords::kReport),
              "fast gleich: JMueller, Zeile 2, nur "
              "Gross-/Kleinschreibung, und 2 weitere");
    EXPECT_EQ(words(1, HintWords::kUserLanguage),
              "nearly the same: JMueller, line 2, differing only in case, and 2 more");
    EXPECT_EQ(words(2, HintWords::kReport),
              "fast gleich: CORP\\EVA, Zeile 5, nur Gross-/Kleinschreibung und Domain "
              "(DOMAIN\\user)");
    EXPECT_EQ(words(2, HintWords::kUserLanguage),
              "nearly the same: CORP\\EVA, line 5, differing only in case and domain "
              "(DOMAIN\\user)");
}

}  // namespace
}  // namespace staffmerge
