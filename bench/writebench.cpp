// Times the Write command alone at a large load: reads both files once, writes the merged file
// once untimed (so the target's pages exist and the code is warm), then times RUNS writes and
// prints for each its wall time and the processor time it took, in seconds, on one line. On a
// busy machine the processor time says more: it leaves out the waits for a turn on a core.
// bench/write.sh runs it for two builds in turn.
//
//   staffmerge_write_bench MASTER AD TARGET [RUNS]
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "layout/columns.h"
#include "loading/readcommand.h"
#include "merge/join.h"
#include "merge/writecommand.h"
#include "reconcile/nearmissfinder.h"
#include "tablestore/stringtable.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: staffmerge_write_bench MASTER AD TARGET [RUNS]\n");
        return 2;
    }
    const int runs = argc == 5 ? std::atoi(argv[4]) : 1;
    staffmerge::StringTable employees(staffmerge::columns::kEmployeeColumns);
    staffmerge::StringTable directory(staffmerge::columns::kDirectoryColumns);
    staffmerge::ReadCommand(argv[1], argv[2], employees, directory);
    const std::string target = argv[3];
    // The join and the write together, as the Write command did both before the join became a
    // step of its own; the result is kept as a caller keeps it.
    auto write = [&] {
        staffmerge::JoinResults join = staffmerge::JoinUnderRules(
            employees, directory, {.findNearMisses = staffmerge::FindNearMisses});
        staffmerge::WriteCommand(employees, directory, join, target);
        return join;
    };
    write();
    const auto processorSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = processorSeconds();
        write();
        const double processor = processorSeconds() - processorStart;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        std::printf("%.4f %.4f\n", wall.count(), processor);
    }
    return 0;
}
