#include "merge/logonindex.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <string>
#include <vector>

#include "layout/columns.h"
#include "testsupport/tables.h"

namespace staffmerge {
namespace {

using testsupport::LoadCells;
using testsupport::PlacedCell;

// A table whose rows 1, 2, ... hold the given names in `column`; row 0 holds `header`.
void LoadNames(StringTable& table, int column, const std::string& header,
               const std::vector<std::string>& names) {
    std::vector<PlacedCell> cells = {{column, 0, header}};
    for (size_t i = 0; i < names.size(); ++i) {
        cells.push_back({column, static_cast<int>(i) + 1, names[i]});
    }
    LoadCells(table, cells);
    table.SetRowCount(static_cast<int>(names.size()) + 1);
}

TEST(LogonIndex, FindsTheFirstRowWithExactlyThatName) {
    StringTable directory(columns::kDirectoryColumns);
    LoadCells(directory, {{columns::kDirectoryLogon, 0, "logon"},
                          {columns::kDirectoryLogon, 1, "jan"},
                          {columns::kDirectoryLogon, 2, "Eva"},
                          {columns::kDirectoryLogon, 4, "jan"},
                          {columns::kDirectoryLogon, 5, "eva"},
                          {columns::kDirectoryLogon, 6, "jan "},
                          {columns::kDirectoryLogon, 7, "\xe4mil"},
                          {columns::kDirectoryLogon, 8, "beyond"}});  // not counted: hidden
    directory.SetRowCount(8);
    const LogonIndex index(directory);

    const struct {
        const char* logon;
        int row;
    } cases[] = {
        {"jan", 1},    {"Eva", 2},    {"eva", 5},   {"jan ", 6}, {"\xe4mil", 7},
        {"JAN", 0},    {"", 0},       {"logon", 0},  // row 0, the header, is never searched
        {"beyond", 0}, {"nobody", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(index.FirstRowOf(c.logon), c.row) << '"' << c.logon << '"';
    }
}

// Ignoring case, names compare as FoldCase makes them, whatever their length or encoding; the
// ASCII names, compared eight bytes at a time without a copy, on every side of a word's bounds.
TEST(LogonIndex, IgnoringCaseFindsTheFirstRowOfTheFoldedName) {
    const std::string longName(300, 'Q');
    StringTable directory(columns::kDirectoryColumns);
    LoadNames(directory, columns::kDirectoryLogon, "logon",
              {"Jan", "jan", "M\xc3\x9cLLER", "m\xfcller", "a.b@Firma.EXAMPLE", "abcdefgh",
               "abcdefgH1", longName, "Z@[`{", "jan2"});
    const LogonIndex index(directory, nullptr, {}, ProcessHashSeed(), columns::kDirectoryLogon,
                           true);
    const struct {
        std::string logon;
        int row;
    } cases[] = {
        {"JAN", 1},
        {"jan", 1},
        {"m\xc3\xbcller", 3},  // UTF-8, as the entry
        {"M\xdcLLER", 4},      // Windows-1252, as the entry
        {"A.B@firma.example", 5},
        {"ABCDEFGH", 6},
        {"abcdefgh1", 7},
        {"abcdefgh2", 0},
        {std::string(300, 'q'), 8},
        {"z@[`{", 9},  // only letters change: '@' and '`', '[' and '{' stay apart
        {"Z@{`[", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(index.FirstRowOf(c.logon), c.row) << '"' << c.logon << '"';
    }
}

TEST(LogonIndex, CopesWithManyRowsAndCollidingSlots) {
    StringTable directory(columns::kDirectoryColumns);
    std::vector<std::string> names;
    for (int row = 1; row < 50000; ++row) {
        names.push_back("u" + std::to_string(row % 20000));
    }
    LoadNames(directory, columns::kDirectoryLogon, "Logon", names);
    const LogonIndex index(directory);
    for (int user = 0; user < 20000; ++user) {
        const int first = user == 0 ? 20000 : user;
        ASSERT_EQ(index.FirstRowOf("u" + std::to_string(user)), first) << user;
    }
    EXPECT_EQ(index.FirstRowOf("u20000"), 0);
}

TEST(LogonIndex, VisitsEveryEmployeeRowInOrderWithWhatALookupFinds) {
    StringTable directory(columns::kDirectoryColumns);
    std::vector<std::string> entries;
    for (int row = 1; row < 1000; ++row) {
        entries.push_back("u" + std::to_string(row % 300));
    }
    LoadNames(directory, columns::kDirectoryLogon, "Logon", entries);
    const LogonIndex index(directory);

    // Enough rows for several blocks of batches and a part-filled batch at the end, with names
    // the directory lacks and empty ones between them; a hidden row beyond the row count is never
    // visited.
    StringTable employees(columns::kEmployeeColumns);
    std::vector<std::string> logons = {"", "nobody", "u0"};
    for (int user = 1; user < 280000; user += 7) {
        logons.push_back(user % 1000 == 0 ? std::string() : "u" + std::to_string(user % 400));
    }
    logons.push_back("u1");
    LoadNames(employees, columns::kLogon, "Logon", logons);
    employees.SetRowCount(employees.RowCount() - 1);

    std::vector<int> visited;
    index.ForEachMatch(employees, columns::kLogon, [&](int employee, int entry) {
        visited.push_back(employee);
        EXPECT_EQ(entry, index.FirstRowOf(employees.Cell(columns::kLogon, employee)))
            << "row " << employee;
    });
    ASSERT_EQ(visited.size(), logons.size() - 1);
    for (size_t i = 0; i < visited.size(); ++i) {
        EXPECT_EQ(visited[i], static_cast<int>(i) + 1);
    }
    EXPECT_EQ(index.FirstRowOf("u0"), 300);
    EXPECT_EQ(index.FirstRowOf("u350"), 0);
}

TEST(LogonIndex, AskedToStopItGoesNoFurtherThanTheBlockOfRowsItIsIn) {
    // Rows enough for several blocks.
    std::vector<std::string> names;
    for (int row = 1; row < 100000; ++row) {
        names.push_back("u" + std::to_string(row));
    }
    StringTable directory(columns::kDirectoryColumns);
    LoadNames(directory, columns::kDirectoryLogon, "Logon", names);
    StringTable employees(columns::kEmployeeColumns);
    LoadNames(employees, columns::kLogon, "Logon", names);

    std::stop_source stoppedBefore;
    stoppedBefore.request_stop();
    EXPECT_EQ(LogonIndex(directory, nullptr, stoppedBefore.get_token()).FirstRowOf("u1"), 0);

    // Asked while visiting a row: the rows of its block are visited, in order, and no more.
    const LogonIndex index(directory);
    std::vector<int> visited;
    std::stop_source stop;
    index.ForEachMatch(
        employees, columns::kLogon,
        [&](int employee, int entry) {
            visited.push_back(employee);
            EXPECT_EQ(entry, employee);
            if (employee == 2) {
                stop.request_stop();
            }
        },
        stop.get_token());
    ASSERT_GE(visited.size(), 2U);
    EXPECT_LT(visited.size(), names.size() / 2);
    EXPECT_EQ(visited.back(), static_cast<int>(visited.size()));
    // Left unasked, it visits every row.
    int count = 0;
    index.ForEachMatch(
        employees, columns::kLogon, [&](int, int) { ++count; }, std::stop_source().get_token());
    EXPECT_EQ(count, static_cast<int>(names.size()));
}

}  // namespace
}  // namespace staffmerge
