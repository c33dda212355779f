#pragma once

#include <filesystem>

#include "fileio/systemcalls.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// Loads the employee list into `employees` (Gitter1), then the directory's user export into
// `directory` (Gitter2). When the export fails, the employee list stays loaded.
void ReadCommand(const std::filesystem::path& employeeListFile,
                 const std::filesystem::path& directoryExportFile, StringTable& employees,
                 StringTable& directory, SystemCalls& calls = RealSystemCalls());

}  // namespace staffmerge
