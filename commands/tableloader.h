#pragma once

#include <filesystem>

#include "fileio/systemcalls.h"
#include "memory/bytebuffer.h"
#include "tablestore/rowblock.h"
#include "tablestore/stringtable.h"

namespace staffmerge {

// Cuts a file's bytes into lines and each line into `columns` fields, one row a line. More lines
// than a table holds, or a line beyond 4 GiB, are an Error naming `fileName`: better refused than
// silently cut short.
[[nodiscard]] RowBlock SplitIntoRows(ByteBuffer bytes, int columns,
                                     const std::filesystem::path& fileName);

// Reads the file whole and closes it, and only then puts its lines into rows 0, 1, ... of the
// table and sets the row count to the number of lines. A failure leaves the table as it was.
void LoadFileIntoTable(const std::filesystem::path& fileName, StringTable& table,
                       SystemCalls& calls = RealSystemCalls());

// The two halves of LoadFileIntoTable, for a caller that must know whether the table is about to
// change (a view of it, say): the file read whole and cut into rows of `columns` fields, and
// then those rows put into rows 0, 1, ... of the table with the row count set to their number.
[[nodiscard]] RowBlock ReadFileAsRows(const std::filesystem::path& fileName, int columns,
                                      SystemCalls& calls = RealSystemCalls());
void PutRowsIntoTable(RowBlock rows, StringTable& table);

}  // namespace staffmerge
