#pragma once

#include <string>
#include <vector>

#include "layout/filelayout.h"
#include "tablestore/rowblock.h"

namespace staffmerge {

// Whether a cell holds the name of a .NET type instead of a value: what PowerShell's Export-Csv
// writes for a property that holds a list or a dictionary ("System.String[]",
// "Microsoft.ActiveDirectory.Management.ADPropertyValueCollection").
[[nodiscard]] bool IsTypeName(std::string_view cell);

// One remark for each column the merge takes from a file read by `layout` whose first values
// (after the header row) hold such type names, naming the column, the first of them and the usual
// fix.
[[nodiscard]] std::vector<std::string> TypeNameRemarks(const RowBlock& rows,
                                                       const FileLayout& layout);

}  // namespace staffmerge
