#include "merge/writecommand.h"

#include "fileio/filewriter.h"
#include "merge/columns.h"
#include "merge/headerline.h"
#include "merge/logonindex.h"
#include "merge/safefield.h"

namespace staffmerge {
namespace {

using columns::kLineEnd;

// Employee fields are written bare, as they always were, unless that would change how they read.
void AppendEmployeeField(FileWriter& out, std::string_view value) {
    AppendSafeField(out, value);
    out.Append(";");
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

JoinResults WriteCommand(const StringTable& employees, const StringTable& directory,
                         const std::filesystem::path& mergedFile, SystemCalls& calls) {
    JoinResults results(employees.RowCount(), directory.RowCount());
    const LogonIndex index(directory, &results);
    FileWriter out(mergedFile, calls);
    AppendHeaderLine(out, columns::kMergedColumnNames);
    index.ForEachMatch(employees, columns::kLogon, [&](int employee, int entry) {
        if (entry != 0) {
            AppendRecord(out, employees, employee, directory, entry);
            results.RecordMatch(employee, entry);
        }
    });
    out.Close();
    return results;
}

}  // namespace staffmerge
