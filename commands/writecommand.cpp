#include "commands/writecommand.h"

#include "commands/columns.h"
#include "commands/logonindex.h"
#include "fileio/filewriter.h"

namespace staffmerge {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// An employee field is written bare, as it always was, unless it holds the separator: bare, that
// would split the record, so it goes in quotes as it stood in the employee list.
void AppendEmployeeField(FileWriter& out, std::string_view value) {
    if (value.find(columns::kSeparator) == std::string_view::npos) {
        out.Append(value);
        out.Append(";");
    } else {
        out.Append("\"");
        out.Append(value);
        out.Append("\";");
    }
}

void AppendContactField(FileWriter& out, std::string_view value) {
    out.Append("\"");
    out.Append(value);
    out.Append("\";");
}

}  // namespace

void WriteCommand(const StringTable& employees, const StringTable& directory,
                  const std::string& targetFile, SystemCalls& calls) {
    const LogonIndex index(directory);
    FileWriter out(targetFile, calls);
    out.Append(kMergedHeader);
    out.Append(kLineEnd);
    for (int row = 1; row < employees.RowCount(); ++row) {
        const std::string_view logon = employees.Cell(columns::kLogon, row);
        const int match = index.FirstRowOf(logon);
        if (match == 0) {
            continue;
        }
        AppendEmployeeField(out, employees.Cell(columns::kCompany, row));
        AppendEmployeeField(out, employees.Cell(columns::kName, row));
        AppendEmployeeField(out, logon);
        for (int column = columns::kFirstContact; column <= columns::kLastContact; ++column) {
            AppendContactField(out, directory.Cell(column, match));
        }
        out.Append(kLineEnd);
    }
    out.Close();
}

}  // namespace staffmerge
