// Times the Write command alone at a large load: reads both files once, writes the merged file
// once untimed (so the target's pages exist and the code is warm), then times RUNS writes and
// prints each in seconds, one a line. bench/write.sh runs it for two builds in turn.
//
//   staffmerge_write_bench MASTER AD TARGET [RUNS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands/columns.h"
#include "commands/readcommand.h"
#include "commands/writecommand.h"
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
    // The result, where the command gives one, is kept as a caller keeps it.
    auto write = [&] { return staffmerge::WriteCommand(employees, directory, target); };
    write();
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        write();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%.4f\n", took.count());
    }
    return 0;
}
