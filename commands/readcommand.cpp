#include "commands/readcommand.h"

#include "commands/tableloader.h"

namespace staffmerge {

void ReadCommand(const std::string& employeeListFile, const std::string& directoryExportFile,
                 StringTable& employees, StringTable& directory, SystemCalls& calls) {
    LoadFileIntoTable(employeeListFile, employees, calls);
    LoadFileIntoTable(directoryExportFile, directory, calls);
}

}  // namespace staffmerge
