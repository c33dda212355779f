#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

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

// Files are written with ';' between fields and quotes that are never escaped: a field that
// holds a quote followed by ';' would end there when the file is read back. A row of `cells`
// that holds one is an Error naming `fileName` and the row's `line`.
void RefuseCellsTheWrittenFilesCannotHold(std::span<const std::string_view> cells, int line,
                                          const std::filesystem::path& fileName);

// "Zeilenumbrüche in Spalte 3 „Notiz“ als Leerzeichen gelesen": said once for each column of a
// file whose values held line breaks.
[[nodiscard]] std::string LineBreaksRemark(const FileLayout& layout, int column);

}  // namespace staffmerge
