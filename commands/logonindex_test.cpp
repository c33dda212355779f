#include "commands/logonindex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/columns.h"

namespace staffmerge {
namespace {

TEST(LogonIndex, FindsTheFirstRowWithExactlyThatName) {
    StringTable directory(columns::kDirectoryColumns);
    const char* logons[] = {"logon", "jan", "Eva", "", "jan", "eva", "jan ", "\xe4mil"};
    for (int row = 0; row < 8; ++row) {
        directory.SetCell(columns::kDirectoryLogon, row, logons[row]);
    }
    directory.SetCell(columns::kDirectoryLogon, 8, "beyond");  // not counted: hidden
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

TEST(LogonIndex, CopesWithManyRowsAndCollidingSlots) {
    StringTable directory(columns::kDirectoryColumns);
    constexpr int kRows = 50000;
    for (int row = 1; row < kRows; ++row) {
        directory.SetCell(columns::kDirectoryLogon, row, "u" + std::to_string(row % 20000));
    }
    directory.SetRowCount(kRows);
    const LogonIndex index(directory);
    for (int user = 0; user < 20000; ++user) {
        const int first = user == 0 ? 20000 : user;
        ASSERT_EQ(index.FirstRowOf("u" + std::to_string(user)), first) << user;
    }
    EXPECT_EQ(index.FirstRowOf("u20000"), 0);
}

TEST(LogonIndex, BatchFindsWhatSingleLookupsFind) {
    StringTable directory(columns::kDirectoryColumns);
    for (int row = 1; row < 1000; ++row) {
        directory.SetCell(columns::kDirectoryLogon, row, "u" + std::to_string(row % 300));
    }
    directory.SetRowCount(1000);
    const LogonIndex index(directory);
    std::vector<std::string> names = {"", "nobody", "u0"};
    for (int user = 1; user < 400; user += 7) {
        names.push_back("u" + std::to_string(user));
    }
    std::vector<std::string_view> batch;
    for (const std::string& name : names) {
        batch.push_back(name);
        if (batch.size() == LogonIndex::kBatch || &name == &names.back()) {
            std::vector<int> rows(batch.size(), -1);
            index.FirstRowsOf(batch, rows);
            for (size_t i = 0; i < batch.size(); ++i) {
                EXPECT_EQ(rows[i], index.FirstRowOf(batch[i])) << batch[i];
            }
            batch.clear();
        }
    }
    EXPECT_EQ(index.FirstRowOf("u0"), 300);
    EXPECT_EQ(index.FirstRowOf("u350"), 0);
}

}  // namespace
}  // namespace staffmerge
