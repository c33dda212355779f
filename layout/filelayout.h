#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "layout/columnroles.h"
#include "layout/recordlines.h"
#include "texttools/fileformat.h"

namespace staffmerge {

// Which places a file's columns are taken from.
enum class ColumnRule {
    // By name only when the header plainly names columns off their places in the fixed layout
    // (LayoutOf says when); by position otherwise.
    kAuto,
    kByName,      // by the header's names, wherever they stand
    kByPosition,  // at the fixed layout's places, cut at ';', the first line the header
};

// A column of a file that the user names for a role, for a header whose name for it is not one
// the program knows.
struct NamedColumn {
    InputFile input;
    std::string role;  // a ColumnRole's key
    std::string headerName;
};

// The sheet of a workbook that the user names for an input, instead of its first visible one.
struct NamedSheet {
    InputFile input;
    std::string name;  // UTF-8
};

struct ColumnRules {
    ColumnRule rule = ColumnRule::kAuto;
    // A file with a named column is read by name. One for a role at most: the call's options
    // keep the later of two (ParseBatchArguments), and the layout takes the one it finds.
    std::vector<NamedColumn> named;
    // One for an input at most, as with the named columns.
    std::vector<NamedSheet> sheets;
};

// The sheet `rules` name for `input`, or null.
[[nodiscard]] const NamedSheet* NamedSheetFor(const ColumnRules& rules, InputFile input);

// A column of the file, counted from 0, under the name its header gives it.
struct HeaderColumn {
    int column = -1;
    std::string name;
};

// Where the header names a role's column: `taken.column` is -1 when it names none; `others` are
// the further columns it names for it, which the one taken wins over.
struct RoleColumn {
    const ColumnRole* role = nullptr;
    HeaderColumn taken;
    std::vector<HeaderColumn> others;
    bool namedOnCommandLine = false;
    // Found by the sign-in name, for want of a logon name.
    bool bySignInName = false;
};

// How a file's lines become a table's rows.
struct FileLayout {
    char separator = kSeparator;
    // Bytes before the header line: PowerShell's type line, which is not loaded.
    size_t headerStart = 0;
    // The line of the file that holds the header, counting from 1.
    int headerLine = 1;
    // The line each row starts on; the loader adds the records written over several lines.
    RecordLines lines;
    bool byName = false;
    // Read as the tools that quote fields write them (CsvReader): a file read by name, or cut at
    // another separator than ';'. A file in the fixed layout is cut with NextField, line by line.
    bool quotedAsWritten = false;
    // The header's names as they were read, at most the first 1,024.
    std::vector<std::string> headerNames;
    // For each table column, the file's column it takes, or -1 for none: its cells stay empty.
    // Empty when the table's columns are the file's first ones, in order.
    std::vector<int> fileColumnOf;
    // Read by name: each role of the input, in the order of RolesOf.
    std::vector<RoleColumn> roles;
    // Read by name, an employee list whose header names no column for the whole name but its
    // parts: those columns, whose values, joined by blanks, make the name's cell.
    std::vector<HeaderColumn> nameParts;
    // What else the user should know of how the file was read, one line each.
    std::vector<std::string> remarks;
    // The header line and the first rows as the file has them (FirstLinesOf), for saying why a
    // merge found nobody; a sheet's rows as lines of their cells (AddLineOfCells).
    std::vector<std::string> firstLines;
    // Read from a workbook's sheet: its cells are the fields, and no separator cut them.
    bool fromSheet = false;
    // Which sheet was read, said when the workbook has more than one; the first of the notices.
    std::string sheetNotice;
    // A text that is no UTF-8, converted to it because the other input is a workbook: its cells
    // and header names are UTF-8 now (ConvertToUtf8).
    bool convertedToUtf8 = false;
};

// A column named on the command line that the file's header does not have.
class ColumnNotFoundError : public Error {
public:
    using Error::Error;
};

// The layout of a file that starts with `text`, loaded into a table of `tableColumns` columns.
// The fixed layout, cut at ';' with the first line as the header, wins every doubt:
// - the separator is ';' unless the header holds none and, cut at a tab or a ',', names the
//   logon column (the sign-in name only where it reads the file by name);
// - the header is the second line only after a PowerShell type line ("#TYPE ...") followed by a
//   line that names a column;
// - the file is read by name only when its header names columns off their fixed places
//   (MovesOffTheFixedLayout), or the rule or a named column says so.
// Throws ColumnNotFoundError, naming `fileName`, for a column in `rules.named` that the header
// lacks.
[[nodiscard]] FileLayout LayoutOf(std::string_view text, InputFile input, int tableColumns,
                                  const ColumnRules& rules, const std::filesystem::path& fileName);

// The layout of a workbook's sheet whose header row, sheet row `headerRow`, holds `headerCells`
// (from column A on, a column without a value empty): the same decision as for a text's header
// line read at ';' (LayoutOf), without the type line, the other separators and the remark on
// lines of one field, which only a text can have.
[[nodiscard]] FileLayout LayoutOfCells(std::span<const std::string_view> headerCells, int headerRow,
                                       InputFile input, int tableColumns, const ColumnRules& rules,
                                       const std::filesystem::path& fileName);

// Whether an employee list read by name names a personnel number or an e-mail address: where it
// names no logon column, it is joined on that, and its missing logon column is no news.
[[nodiscard]] bool NamesAKey(const FileLayout& layout);

// "Spalte 7 „businessPhones“": a column of the file as a message names it, its name decoded as the
// grids decode cells.
[[nodiscard]] std::string DescribedColumn(const HeaderColumn& column);

// What the user should know of a layout: read by name, one line for each role the header names no
// column for, took a column for without naming it, or names more than one for; then its remarks.
[[nodiscard]] std::vector<std::string> LayoutNotices(const FileLayout& layout);

}  // namespace staffmerge
