#pragma once

#include <filesystem>

#include "layout/filelayout.h"
#include "tablestore/rowblock.h"

namespace staffmerge {

// A workbook's text is Unicode, and so is the merged file of a workbook and a CSV file: when a
// cell of `rows`, read from a CSV file, is no UTF-8, every cell is made UTF-8 by the rule the
// grids show cells by (Utf8OfFileText: Windows-1252, on Windows the ANSI code page), and the
// layout's header names too; the layout then says so, in a remark and in `convertedToUtf8`. Rows
// all in UTF-8 stay as they are, byte for byte. Only the cells that are no UTF-8 are converted,
// kept beside the file's bytes; throws the Error naming `fileName` when those bytes and the
// converted cells' would pass RowBlock::kMaxBytesForSetRow.
void ConvertToUtf8(RowBlock& rows, FileLayout& layout, const std::filesystem::path& fileName);

}  // namespace staffmerge
