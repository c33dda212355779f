#pragma once

#include <filesystem>

#include "errors/error.h"
#include "layout/filelayout.h"
#include "loading/sheettable.h"
#include "loading/tableloader.h"

namespace staffmerge {

// A sheet named for an input that the file does not have, or for a file that is no workbook: a
// wrong call, as a column the header lacks is (ColumnNotFoundError).
class SheetNotFoundError : public Error {
public:
    using Error::Error;
};

// Throws the error for a file that ReadWorkbookRows does not read: a compound file (an encrypted
// or labelled workbook, an old .xls) refused as the workbook layer says, or a text file for which
// `rules` name a sheet.
void RefuseWhatIsNoReadableWorkbook(const SourceText& text, InputFile input,
                                    const ColumnRules& rules,
                                    const std::filesystem::path& fileName);

// The rows of the workbook held in `text` (a zip archive, kZipArchive): of the sheet `rules` name
// for `input`, else of its first visible worksheet, in `tableColumns` cells a row
// (SheetTableBuilder). When the workbook has more than one worksheet, the layout's sheet notice
// names the one read. Throws WorkbookError naming `fileName` for a workbook that cannot be read,
// SheetNotFoundError for a sheet it lacks.
[[nodiscard]] SheetTable ReadWorkbookRows(SourceText text, InputFile input, int tableColumns,
                                          const ColumnRules& rules,
                                          const std::filesystem::path& fileName);

}  // namespace staffmerge
