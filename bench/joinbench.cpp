// Times the join alone, without and with the hints for the employees it leaves out: reads both
// files once, joins once each way untimed, then for each of RUNS rounds times a join without
// hints and right after it one with them, and prints the round's wall and processor seconds of
// each and the count of hints. Taken in turn in one process, the two see the same machine.
// bench/hints.sh runs it on the capacity files.
//
//   staffmerge_join_bench MASTER AD [RUNS]
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "layout/columns.h"
#include "loading/readcommand.h"
#include "merge/join.h"
#include "reconcile/nearmissfinder.h"
#include "tablestore/stringtable.h"

namespace {

struct Timing {
    double wall;
    double processor;
    int hints;
};

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Timing TimeJoin(const staffmerge::StringTable& employees, const staffmerge::StringTable& directory,
                bool hints) {
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    const staffmerge::JoinResults join = staffmerge::JoinUnderRules(
        employees, directory, {.findNearMisses = hints ? staffmerge::FindNearMisses : nullptr});
    const double processor = ProcessorSeconds() - processorStart;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), processor, join.NearMissesFound().Count()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: staffmerge_join_bench MASTER AD [RUNS]\n");
        return 2;
    }
    const int runs = argc == 4 ? std::atoi(argv[3]) : 1;
    staffmerge::StringTable employees(staffmerge::columns::kEmployeeColumns);
    staffmerge::StringTable directory(staffmerge::columns::kDirectoryColumns);
    staffmerge::ReadCommand(argv[1], argv[2], employees, directory);
    (void)TimeJoin(employees, directory, false);
    (void)TimeJoin(employees, directory, true);
    std::printf("without hints: wall processor | with hints: wall processor hints\n");
    for (int run = 0; run < runs; ++run) {
        const Timing without = TimeJoin(employees, directory, false);
        const Timing with = TimeJoin(employees, directory, true);
        std::printf("%.4f %.4f | %.4f %.4f %d\n", without.wall, without.processor, with.wall,
                    with.processor, with.hints);
    }
    return 0;
}
