#pragma once

#include <string>
#include <vector>

#include "workbook/workbook.h"
#include "workbook/zipreader.h"

namespace staffmerge {

// Where a workbook keeps what is read of it, found through its relationships.
struct WorkbookParts {
    struct Sheet {
        SheetInfo info;
        std::string partName;  // "xl/worksheets/sheet1.xml"
    };
    std::vector<Sheet> sheets;  // worksheets only, in the workbook's order
    std::string sharedStrings;  // empty: the workbook has none (every text inline)
    std::string styles;         // empty: none, so no cell is a date
    bool date1904 = false;      // the 1904 date system (old Mac workbooks)
};

// Reads _rels/.rels, the workbook part and its relationships. Throws WorkbookError for an
// archive that holds no workbook (an .ods, an other zip file) or a sheet's missing part.
[[nodiscard]] WorkbookParts ReadWorkbookParts(ZipReader& zip);

// `target` as a part name: relative to the folder of `sourcePart`, or absolute ("/xl/...").
[[nodiscard]] std::string ResolvePartName(std::string_view sourcePart, std::string_view target);

}  // namespace staffmerge
