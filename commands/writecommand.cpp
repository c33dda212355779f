#include "commands/writecommand.h"

#include "commands/columns.h"
#include "commands/logonindex.h"
#include "fileio/filewriter.h"

namespace staffmerge {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// An employee field is written bare, as it always was, unless a reader of the merged file would
// split it differently: one that holds the separator would split the record, and one that opens
// with a quote (blanks before it were stripped on loading) would be read as a quoted field
// running on to the next quote before a separator. Either goes in quotes, which reads back as
// the field itself.
void AppendEmployeeField(FileWriter& out, std::string_view value) {
    if (value.find(columns::kSeparator) == std::string_view::npos && !value.starts_with('"')) {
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

void AppendRecord(FileWriter& out, const StringTable& employees, int employee,
                  const StringTable& directory, int entry) {
    AppendEmployeeField(out, employees.Cell(columns::kCompany, employee));
    AppendEmployeeField(out, employees.Cell(columns::kName, employee));
    AppendEmployeeField(out, employees.Cell(columns::kLogon, employee));
    for (int column = columns::kFirstContact; column <= columns::kLastContact; ++column) {
        AppendContactField(out, directory.Cell(column, entry));
    }
    out.Append(kLineEnd);
}

}  // namespace

void WriteCommand(const StringTable& employees, const StringTable& directory,
                  const std::filesystem::path& mergedFile, SystemCalls& calls) {
    const LogonIndex index(directory);
    FileWriter out(mergedFile, calls);
    out.Append(kMergedHeader);
    out.Append(kLineEnd);
    index.ForEachMatch(employees, columns::kLogon, [&](int employee, int entry) {
        if (entry != 0) {
            AppendRecord(out, employees, employee, directory, entry);
        }
    });
    out.Close();
}

}  // namespace staffmerge
