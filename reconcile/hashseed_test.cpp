#include "merge/hashseed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "layout/columns.h"
#include "merge/hashbytes.h"
#include "merge/join.h"
#include "reconcile/nearmissfinder.h"
#include "testsupport/tables.h"

namespace staffmerge {
namespace {

// Bits of the hash that pick a slot in a table of 4,096: what crafted names have in common.
constexpr uint64_t kSlotBits = 0xfff;

// Names of 16 small letters, as many as asked, whose hashes under `seed` all end in the same
// bits: found by trying, as whoever knows the seed can.
std::vector<std::string> NamesOnOneSlot(const HashSeed& seed, int count) {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::vector<std::string> names;
    std::string name(16, ' ');
    while (static_cast<int>(names.size()) < count) {
        for (char& c : name) {
            c = static_cast<char>(letter(random));
        }
        if ((HashBytes(name, seed) & kSlotBits) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

// How many slots of the 4,096 the names fall on under `seed`.
size_t SlotsTaken(const std::vector<std::string>& names, const HashSeed& seed) {
    std::set<uint64_t> slots;
    for (const std::string& name : names) {
        slots.insert(HashBytes(name, seed) & kSlotBits);
    }
    return slots.size();
}

TEST(HashSeed, NamesCraftedForOneSeedSpreadUnderAnother) {
    constexpr HashSeed kOther{0x0123456789abcdefu, 0xfedcba9876543210u};
    const HashSeed process = ProcessHashSeed();
    EXPECT_EQ(ProcessHashSeed(), process) << "one seed for the whole process";
    EXPECT_NE(process, kFixedHashSeed);
    for (const HashSeed& crafted : {kFixedHashSeed, kOther}) {
        const std::vector<std::string> names = NamesOnOneSlot(crafted, 64);
        ASSERT_EQ(SlotsTaken(names, crafted), 1u);
        // 64 names spread at random over 4,096 slots share one at most once or twice.
        for (const HashSeed& other : {kFixedHashSeed, kOther, process}) {
            if (other != crafted) {
                EXPECT_GE(SlotsTaken(names, other), 60u);
            }
        }
    }
}

// Everything the join finds, row by row, to compare two joins.
std::vector<std::vector<int>> Findings(const JoinResults& join, int employees, int entries) {
    std::vector<std::vector<int>> found;
    for (int row = 1; row < employees; ++row) {
        const NearMiss* miss = join.NearMissesFound().Of(row);
        found.push_back({join.EntryOf(row), join.IsUnmatched(row) ? 1 : 0,
                         miss ? miss->entryRow : 0, miss ? miss->othersCount : 0,
                         miss ? static_cast<int>(miss->relaxations) : 0});
    }
    for (int row = 1; row < entries; ++row) {
        found.push_back({join.IsUnclaimed(row) ? 1 : 0, join.WinningRowOf(row)});
    }
    return found;
}

TEST(HashSeed, TheJoinFindsTheSameUnderEverySeed) {
    // Names that all fall on one slot under the fixed seed, twice in the export (the later entry
    // loses), merged, upper-cased (a case hint, or a match ignoring case) and missing.
    const std::vector<std::string> names = NamesOnOneSlot(kFixedHashSeed, 200);
    std::vector<std::string> employeeLogons;
    std::vector<std::string> entryLogons;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string logon = names[i];
        if (i % 4 == 1) {
            for (char& c : logon) {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        employeeLogons.push_back(i % 4 == 3 ? "x" + logon : logon);
        entryLogons.push_back(names[i]);
        if (i % 3 == 0) {
            entryLogons.push_back(names[i]);
        }
    }
    StringTable employees(columns::kEmployeeColumns);
    StringTable directory(columns::kDirectoryColumns);
    for (auto [table, column, logons] :
         {std::tuple{&employees, columns::kLogon, &employeeLogons},
          std::tuple{&directory, columns::kDirectoryLogon, &entryLogons}}) {
        std::vector<testsupport::PlacedCell> cells = {{column, 0, "Logon"}};
        for (size_t i = 0; i < logons->size(); ++i) {
            cells.push_back({column, static_cast<int>(i) + 1, (*logons)[i]});
        }
        testsupport::LoadCells(*table, cells);
        table->SetRowCount(static_cast<int>(logons->size()) + 1);
    }

    for (const bool ignoreCase : {false, true}) {
        const auto findings = [&](const HashSeed& seed) {
            return Findings(
                JoinUnderRules(
                    employees, directory,
                    {.ignoreCase = ignoreCase, .findNearMisses = FindNearMisses, .seed = seed}),
                employees.RowCount(), directory.RowCount());
        };
        const auto fixed = findings(kFixedHashSeed);
        EXPECT_EQ(findings(ProcessHashSeed()), fixed) << ignoreCase;
        EXPECT_EQ(findings({1, 2}), fixed) << ignoreCase;
        // What the join must find: each employee merged with the first entry of the name, when
        // the name is the export's as it stands (or ignoring case, in upper case).
        for (size_t i = 0; i < names.size(); ++i) {
            const bool merged = i % 4 == 0 || i % 4 == 2 || (ignoreCase && i % 4 == 1);
            EXPECT_EQ(fixed[i][1], merged ? 0 : 1) << i << ", " << ignoreCase;
        }
    }
}

}  // namespace
}  // namespace staffmerge
