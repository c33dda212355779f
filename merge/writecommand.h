#pragma once

#include <filesystem>
#include <string>

#include "fileio/systemcalls.h"
#include "layout/filelayout.h"
#include "merge/joinresults.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// What the user is told when the merged file is written, in the user's language.
[[nodiscard]] std::string DoneMessage();

// Whether the merged file starts with UTF-8's byte-order mark.
enum class ByteOrderMark { kNone, kUtf8 };

// The mark the merged file of inputs read in these layouts gets: UTF-8's where a workbook is one
// of them and the other a workbook too or a CSV file converted to UTF-8 (Excel and Windows
// PowerShell's Import-Csv read a UTF-8 file without the mark as ANSI); none where the inputs'
// bytes are written as they came, as for two CSV files, or a workbook and a UTF-8 CSV file.
[[nodiscard]] ByteOrderMark MergedFileMarkOf(const FileLayout& employeeList,
                                             const FileLayout& directoryExport);

// What the user is told of a merged file written with the mark.
[[nodiscard]] std::string ByteOrderMarkNotice();

// Writes the merged employee file: the header, then for every employee row from row 1 on that
// `join` (the Join of these two tables) merges with a directory row, the employee's three fields
// (the entry's logon name for the third where the join says the list has none) and that
// directory row's six contact fields, after `mark`. Throws IoError, and std::logic_error before it
// opens the file when `join` is not of these tables; the tables are never changed.
void WriteCommand(const StringTable& employees, const StringTable& directory,
                  const JoinResults& join, const std::filesystem::path& mergedFile,
                  SystemCalls& calls = RealSystemCalls(),
                  ByteOrderMark mark = ByteOrderMark::kNone);

}  // namespace staffmerge
