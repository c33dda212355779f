#include "commands/readcommand.h"

#include "commands/tableloader.h"

namespace staffmerge {

void ReadCommand(const std::filesystem::path& employeeListFile,
                 const std::filesystem::path& directoryExportFile, StringTable& employees,
                 StringTable& directory, SystemCalls& calls) {
    LoadFileIntoTable(employeeListFile, employees, calls);
    LoadFileIntoTable(directoryExportFile, directory, calls);
}

}  // namespace staffmerge
