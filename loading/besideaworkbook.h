#pragma once

#include <filesystem>

#include "layout/filelayout.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// A Read that fails on one file keeps the other table as it was: a CSV file's rows just read may
// then stand beside a table read from a workbook, whose text is Unicode, and a merged file of the
// two would hold two encodings. Makes the table's rows UTF-8, as a Read of both files would have
// (ConvertToUtf8), when it was read from a CSV file, not converted yet, and `other` is a
// workbook's; returns whether it changed the table. The row count stays as it is.
bool ConvertBesideAWorkbook(StringTable& table, FileLayout& layout, const FileLayout& other,
                            const std::filesystem::path& fileName);

}  // namespace staffmerge
