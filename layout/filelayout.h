#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "layout/columnroles.h"
#include "texttools/fileformat.h"

namespace staffmerge {

// Which places a file's columns are taken from.
enum class ColumnRule {
    // By name when the header names the logon column and one more that the merge uses, and one
    // of them stands elsewhere than the design has it; by position otherwise.
    kAuto,
    kByName,      // by the header's names, wherever they stand
    kByPosition,  // at the design's places
};

// A column of a file that the user names for a role, for a header whose name for it is not one
// the program knows.
struct NamedColumn {
    InputFile input;
    std::string role;  // a ColumnRole's key
    std::string headerName;
};

struct ColumnRules {
    ColumnRule rule = ColumnRule::kAuto;
    // A file with a named column is read by name.
    std::vector<NamedColumn> named;
};

// A column of the file, counted from 0, under the name its header gives it.
struct HeaderColumn {
    int column = -1;
    std::string name;
};

// Where the header names a role's column: `taken.column` is -1 when it names none; `others` are
// the further columns it names for it, which the first one wins over.
struct RoleColumn {
    const ColumnRole* role = nullptr;
    HeaderColumn taken;
    std::vector<HeaderColumn> others;
};

// How a file's lines become a table's rows.
struct FileLayout {
    char separator = kSeparator;
    // Bytes before the header line: PowerShell's type line, which is not loaded.
    size_t headerStart = 0;
    // The line of the file that holds the header, counting from 1.
    int headerLine = 1;
    bool byName = false;
    // For each table column, the file's column it takes, or -1 for none: its cells stay empty.
    // Empty when the table's columns are the file's first ones, in order.
    std::vector<int> fileColumnOf;
    // Read by name: each role of the input, in the order of RolesOf.
    std::vector<RoleColumn> roles;
};

// A column named on the command line that the file's header does not have.
class ColumnNotFoundError : public Error {
public:
    using Error::Error;
};

// The layout of a file that starts with `text`, loaded into a table of `tableColumns` columns.
// The header is its first line, or its second after a PowerShell type line ("#TYPE ..."). Its
// separator is ';', or when the header holds none, a tab or a ',' that it holds. Throws
// ColumnNotFoundError, naming `fileName`, for a column in `rules.named` that the header lacks.
[[nodiscard]] FileLayout LayoutOf(std::string_view text, InputFile input, int tableColumns,
                                  const ColumnRules& rules, const std::filesystem::path& fileName);

// What the user should know of a layout read by name: one line for each role the header names no
// column for, and one for each role it names more than one for.
[[nodiscard]] std::vector<std::string> LayoutNotices(const FileLayout& layout);

}  // namespace staffmerge
