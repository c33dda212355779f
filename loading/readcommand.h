#pragma once

#include <filesystem>
#include <functional>

#include "fileio/systemcalls.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// Told right after a table took the rows of its file, so that a view of it can follow; a table
// that keeps its rows is not mentioned.
using TableChanged = std::function<void(const StringTable& table)>;

// Loads the employee list into `employees` (Gitter1), then the directory's user export into
// `directory` (Gitter2). When the export fails, the employee list stays loaded.
void ReadCommand(const std::filesystem::path& employeeListFile,
                 const std::filesystem::path& directoryExportFile, StringTable& employees,
                 StringTable& directory, SystemCalls& calls = RealSystemCalls(),
                 const TableChanged& changed = {});

}  // namespace staffmerge
