#pragma once

#include <filesystem>

#include "layout/filelayout.h"
#include "loading/tableloader.h"
#include "tablestore/rowblock.h"

namespace staffmerge {

// Reads a file that is read as the tools which quote fields write it (CsvReader) into `columns`
// cells a row, from its header on, each column from the file's column the layout names. Adds to
// the layout the line each row starts on and, once for each column, what the user should know:
// values whose line breaks were read as blanks, quotes that close no field and were read as
// ordinary bytes. A field holding a quote followed by ';' is an Error naming `fileName` and the
// first such line: no file this program writes could hold that field.
[[nodiscard]] RowBlock ReadQuotedRows(SourceText text, int columns, FileLayout& layout,
                                      const std::filesystem::path& fileName);

}  // namespace staffmerge
