// Times the join alone on each of several employee lists against one export, each on the key the
// batch command would choose for it (the logon name, the personnel number, the e-mail address):
// reads every pair once, joins each once untimed, then for each of RUNS rounds times one join of
// every list in turn, so that a drift of the machine falls on all of them alike. Prints a line a
// round: for each list the wall and processor seconds and the count of employees merged, so that a
// join that merged nobody cannot pass for a fast one. bench/keys.sh runs it on the capacity files.
//
//   staffmerge_keyjoin_bench AD RUNS LIST...
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "layout/columns.h"
#include "loading/readcommand.h"
#include "merge/join.h"
#include "merge/joinkey.h"
#include "tablestore/stringtable.h"

namespace {

// One employee list read beside its own copy of the export, as staffmerge-batch reads the pair.
struct Pair {
    staffmerge::StringTable employees{staffmerge::columns::kEmployeeTableColumns};
    staffmerge::StringTable directory{staffmerge::columns::kDirectoryColumns};
    staffmerge::JoinRules rules;
};

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void TimeJoin(const Pair& pair) {
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    const staffmerge::JoinResults join =
        staffmerge::JoinUnderRules(pair.employees, pair.directory, pair.rules);
    const double processor = ProcessorSeconds() - processorStart;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::printf(" %.4f %.4f %d", wall.count(), processor, join.MergedCount());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: staffmerge_keyjoin_bench AD RUNS LIST...\n");
        return 2;
    }
    const int runs = std::atoi(argv[2]);
    std::vector<std::unique_ptr<Pair>> pairs;
    for (int list = 3; list < argc; ++list) {
        auto pair = std::make_unique<Pair>();
        const staffmerge::ReadLayouts layouts =
            staffmerge::ReadCommand(argv[list], argv[1], pair->employees, pair->directory);
        const staffmerge::JoinKey key = staffmerge::ChooseJoinKey(
            layouts.employeeList, layouts.directoryExport, {}, argv[list], argv[1]);
        // The batch command's rules when neither hints nor --ignore-case are asked for.
        pair->rules = {.ignoreCase = key.ignoreCase, .findNearMisses = nullptr, .key = key.columns};
        pairs.push_back(std::move(pair));
    }
    for (const auto& pair : pairs) {
        (void)staffmerge::JoinUnderRules(pair->employees, pair->directory, pair->rules);
    }
    for (int run = 0; run < runs; ++run) {
        for (const auto& pair : pairs) {
            TimeJoin(*pair);
        }
        std::printf("\n");
    }
    return 0;
}
