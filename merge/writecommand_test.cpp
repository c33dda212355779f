#include "merge/writecommand.h"
#include "merge/join.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "errors/ioerror.h"
#include "layout/columns.h"
#include "merge/mergetest_test.h"
#include "testsupport/ioerrorcode.h"
#include "testsupport/referencesplitter.h"
#include "testsupport/tempdir.h"
#include "texttools/fileformat.h"
#if !defined(_WIN32)
#include <sys/stat.h>

#include "testsupport/subprocess.h"
#endif

namespace staffmerge {
namespace {

using testsupport::kMergedHeaderLine;
using WriteCommandTest = testsupport::MergeTest;

TEST_F(WriteCommandTest, MergesOnTheLogonName) {
    const std::string masterBytes =
        "Firma;Name;Logon\r\n"
        "ACME;M\xfcller, Jan;jan\r\n"
        "\"Meier; S\xf6hne\";Eva;eva\r\n"  // a company with the separator in it
        "ACME;Nobody;nobody\r\n"           // not in the export: left out
        "ACME;Gro\xdf;JAN\r\n"             // case counts
        "ACME;Leer;\r\n"                   // an empty logon name names nobody
        "ACME;Jan again;jan\r\n";          // last line, a second employee with the same logon
    const std::string adBytes =
        "0;Logon;2;3;4;5;6;7;8;Department;Title;Manager;Phone;Mobile;Mail\r\n"
        "x;;;;;;;;;empty;;;;;\r\n"
        "x;jan;;;;;;;;Vertrieb;Chef;\"CN=Boss\\, Big,OU=Users\";+49 1;+49 2;jan@firma.de\r\n"
        "x;jan;;;;;;;;second;;;;;\r\n"
        "x;eva;;;;;;;;\"a;b\"\"c\";;;;;eva@firma.de;surplus\r\n";
    EXPECT_EQ(
        ReadAndWrite(masterBytes, adBytes),
        kMergedHeaderLine +
            "ACME;M\xfcller, Jan;jan;\"Vertrieb\";\"Chef\";\"CN=Boss\\, Big,OU=Users\";"
            "\"+49 1\";\"+49 2\";\"jan@firma.de\";\r\n"
            "\"Meier; S\xf6hne\";Eva;eva;\"a;b\"\"c\";\"\";\"\";\"\";\"\";\"eva@firma.de\";\r\n"
            "ACME;Jan again;jan;\"Vertrieb\";\"Chef\";\"CN=Boss\\, Big,OU=Users\";"
            "\"+49 1\";\"+49 2\";\"jan@firma.de\";\r\n");
}

// Each merged line after the header, split by the plain reference splitter: its nine fields and,
// last, what is left after the ninth.
std::vector<std::vector<std::string>> SplitRecords(std::string_view merged) {
    std::vector<std::vector<std::string>> records;
    merged.remove_prefix(std::min(merged.size(), kMergedHeaderLine.size()));
    while (!merged.empty()) {
        const size_t end = merged.find("\r\n");
        records.push_back(
            testsupport::ReferenceFieldsAndRest(std::string(merged.substr(0, end)), kSeparator, 9));
        merged.remove_prefix(end == std::string_view::npos ? merged.size() : end + 2);
    }
    return records;
}

TEST_F(WriteCommandTest, RecordsSplitBackIntoTheirNineFields) {
    // Employee fields as the loader can leave them: holding the separator, or opening with a
    // quote once the blanks before it were stripped. Written bare, either would pull the fields
    // after it into itself when the merged file is read.
    const std::string masterBytes =
        "F;N;L\r\n"
        "\"Meier; S\xf6hne\"; \"Jupp\" Schmitz;jupp\r\n"
        "\x01\"ACME;Eva;eva\r\n";
    const std::string adBytes = "0;L\r\nx;jupp;;;;;;;;D1\r\nx;eva;;;;;;;;D2\r\n";
    const std::string merged = ReadAndWrite(masterBytes, adBytes);
    EXPECT_EQ(merged, kMergedHeaderLine +
                          "\"Meier; S\xf6hne\";\"\"Jupp\" Schmitz\";jupp;"
                          "\"D1\";\"\";\"\";\"\";\"\";\"\";\r\n"
                          "\"\"ACME\";Eva;eva;\"D2\";\"\";\"\";\"\";\"\";\"\";\r\n");
    using Fields = std::vector<std::string>;
    EXPECT_EQ(SplitRecords(merged),
              (std::vector<Fields>{
                  {"Meier; S\xf6hne", "\"Jupp\" Schmitz", "jupp", "D1", "", "", "", "", "", ""},
                  {"\"ACME", "Eva", "eva", "D2", "", "", "", "", "", ""}}));
}

TEST_F(WriteCommandTest, KeepsTheEmployeeOrderOverManyRows) {
    // Enough rows for the lookups to go in several batches, with gaps at their edges.
    std::string masterBytes = "F;N;L\r\n", adBytes = "0;L;;;;;;;;D\r\n",
                expected = kMergedHeaderLine;
    for (int k = 1; k <= 100; ++k) {
        const std::string logon = "u" + std::to_string(k);
        masterBytes += "C;N" + std::to_string(k) + ";" + logon + "\r\n";
        if (k % 3 != 0) {
            adBytes = adBytes + "x;" + logon + ";;;;;;;;D" + std::to_string(k) + "\r\n";
            expected += "C;N" + std::to_string(k) + ";" + logon + ";\"D" + std::to_string(k) +
                        "\";\"\";\"\";\"\";\"\";\"\";\r\n";
        }
    }
    EXPECT_EQ(ReadAndWrite(masterBytes, adBytes), expected);
}

TEST_F(WriteCommandTest, WritesTheHeaderOnlyWhenNothingCanMatch) {
    const struct {
        const char* what;
        std::string master;
        std::string ad;
    } cases[] = {
        {"employee list of its header only", "Firma;Name;Logon\r\n", "0;Logon\r\nx;jan\r\n"},
        {"export of its header only", "F;N;L\r\nA;Jan;jan\r\n", "0;jan\r\n"},
        {"both empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadAndWrite(c.master, c.ad), kMergedHeaderLine) << c.what;
    }
}

TEST_F(WriteCommandTest, EmptyTablesGiveTheHeaderOnlyAndReplaceAnyFile) {
    // The tables as the window has them at start, before anything was read.
    const struct {
        const char* what;
        const char* existing;  // null: no file yet
    } cases[] = {
        {"no file yet", nullptr},
        {"a longer file", "a longer file that was there before the merged one"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(target);
        if (c.existing != nullptr) {
            testsupport::WriteBytes(target, c.existing);
        }
        WriteCommand(employees, directory, Join(employees, directory), target);
        EXPECT_EQ(testsupport::ReadBytes(target), kMergedHeaderLine) << c.what;
    }
}

TEST_F(WriteCommandTest, RowsBeyondTheRowCountAreNotMerged) {
    ReadAndWrite("F;N;L\r\nA;a;a\r\nB;b;b\r\n", "0;L\r\nx;a\r\nx;b\r\n");
    ReadAndWrite("F;N;L\r\nA;a;a\r\n", "0;L\r\nx;a\r\n");  // row 2 of both keeps "b", hidden
    EXPECT_EQ(testsupport::ReadBytes(target),
              kMergedHeaderLine + "A;a;a;\"\";\"\";\"\";\"\";\"\";\"\";\r\n");
}

TEST_F(WriteCommandTest, WritesFromTheTablesWhateverBecameOfTheInputs) {
    const std::string merged = ReadAndWrite("F;N;L\r\nA;Jan;jan\r\n", "0;L\r\nx;jan;;;;;;;;IT\r\n");
    const struct {
        const char* what;
        std::function<void()> change;
        std::string target;
    } cases[] = {
        {"both inputs deleted",
         [&] {
             std::filesystem::remove(master);
             std::filesystem::remove(ad);
         },
         target},
        {"export emptied", [&] { testsupport::WriteBytes(ad, ""); }, target},
        {"merged file written over the employee list", [] {}, master},
    };
    for (const auto& c : cases) {
        ReadAndWrite("F;N;L\r\nA;Jan;jan\r\n", "0;L\r\nx;jan;;;;;;;;IT\r\n");
        c.change();
        WriteCommand(employees, directory, Join(employees, directory), c.target);
        EXPECT_EQ(testsupport::ReadBytes(c.target), merged) << c.what;
    }
}

TEST_F(WriteCommandTest, RefusesAJoinOfOtherTablesAndWritesNothing) {
    ReadAndWrite("F;N;L\r\nA;Jan;jan\r\nB;Eva;eva\r\n", "0;L\r\nx;eva\r\nx;jan\r\n");
    const struct {
        const char* what;
        JoinResults join;
    } cases[] = {
        {"one employee row fewer", JoinResults(2, 3)},
        {"one directory row more", JoinResults(3, 4)},
        {"nothing joined", JoinResults()},
    };
    for (const auto& c : cases) {
        testsupport::WriteBytes(target, "alt");
        EXPECT_THROW(WriteCommand(employees, directory, c.join, target), std::logic_error)
            << c.what;
        EXPECT_EQ(testsupport::ReadBytes(target), "alt") << c.what;
    }
}

TEST_F(WriteCommandTest, FailuresCarryTheirCode) {
    const struct {
        const char* what;
        std::string file;
        int code;
    } cases[] = {
        {"missing folder", dir.File("nofolder/out.csv"), iocode::kPathNotFound},
        {"folder as the file", dir.Path(), iocode::kAccessDenied},
#if !defined(_WIN32)  // Windows has no device that is always full
        {"full disk", "/dev/full", iocode::kDiskFull},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testsupport::IoErrorCode([&] {
                      WriteCommand(employees, directory, Join(employees, directory), c.file);
                  }),
                  c.code)
            << c.what;
    }
    EXPECT_FALSE(testsupport::Exists(dir.File("nofolder")));
}

TEST_F(WriteCommandTest, ReadOnlyTargetIsAccessDenied) {
    testsupport::WriteBytes(target, "alt");
#if defined(_WIN32)
    // The read-only attribute, which binds the administrator too.
    std::filesystem::permissions(target, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const int code = testsupport::IoErrorCode(
        [&] { WriteCommand(employees, directory, Join(employees, directory), target); });
    std::filesystem::permissions(target, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
#else
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    const int code = testsupport::RunInChildUnprivileged([&] {
        return testsupport::IoErrorCode(
            [&] { WriteCommand(employees, directory, Join(employees, directory), target); });
    });
#endif
    EXPECT_EQ(code, iocode::kAccessDenied);
    EXPECT_EQ(testsupport::ReadBytes(target), "alt");
}

}  // namespace
}  // namespace staffmerge
