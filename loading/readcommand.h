#pragma once

#include <filesystem>
#include <functional>

#include "fileio/systemcalls.h"
#include "layout/filelayout.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// Told right after a table took the rows of its file, with the layout they were taken in, so that
// a view of it can follow; a table that keeps its rows is not mentioned.
using TableChanged = std::function<void(const StringTable& table, const FileLayout& layout)>;

// The layouts the two files were read in.
struct ReadLayouts {
    FileLayout employeeList;
    FileLayout directoryExport;
};

// Loads the employee list into `employees` (Gitter1), then the directory's user export into
// `directory` (Gitter2), each in the layout its header and `rules` give it (LayoutOf). When the
// export fails, the employee list stays loaded.
ReadLayouts ReadCommand(const std::filesystem::path& employeeListFile,
                        const std::filesystem::path& directoryExportFile, StringTable& employees,
                        StringTable& directory, SystemCalls& calls = RealSystemCalls(),
                        const TableChanged& changed = {}, const ColumnRules& rules = {});

}  // namespace staffmerge
