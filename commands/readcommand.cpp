#include "commands/readcommand.h"

#include "commands/tableloader.h"

namespace staffmerge {

void ReadCommand(const std::string& masterFile, const std::string& adFile, StringTable& employees,
                 StringTable& directory, SystemCalls& calls) {
    LoadFileIntoTable(masterFile, employees, calls);
    LoadFileIntoTable(adFile, directory, calls);
}

}  // namespace staffmerge
