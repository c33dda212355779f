#include "merge/writecommand.h"

#include "fileio/filewriter.h"
#include "layout/columns.h"
#include "merge/headerline.h"
#include "merge/join.h"
#include "merge/safefield.h"
#include "texts/translated.h"
#include "texttools/fileformat.h"

namespace staffmerge {

std::string DoneMessage() {
    return Translated("Merge", "Fertig");
}

ByteOrderMark MergedFileMarkOf(const FileLayout& employeeList, const FileLayout& directoryExport) {
    const auto inUtf8 = [](const FileLayout& layout) {
        return layout.fromSheet || layout.convertedToUtf8;
    };
    const bool aWorkbook = employeeList.fromSheet || directoryExport.fromSheet;
    return aWorkbook && inUtf8(employeeList) && inUtf8(directoryExport) ? ByteOrderMark::kUtf8
                                                                        : ByteOrderMark::kNone;
}

std::string ByteOrderMarkNotice() {
    return Translated("Merge",
                      "in UTF-8 mit Byte-Order-Mark geschrieben, damit Excel und Import-Csv es "
                      "als UTF-8 lesen");
}

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Records between asking for a directory row's cells and writing them.
constexpr int kLookAhead = 8;

// Employee fields are written bare, as they always were, unless that would change how they read.
void AppendEmployeeField(FileWriter& out, std::string_view value) {
    AppendSafeField(out, value);
    out.Append(kSeparator);
}

void AppendContactField(FileWriter& out, std::string_view value) {
    out.Append(kQuote);
    out.Append(value);
    out.Append(kQuote);
    out.Append(kSeparator);
}

void AppendRecord(FileWriter& out, const StringTable& employees, int employee,
                  const StringTable& directory, int entry, bool logonFromDirectory) {
    AppendEmployeeField(out, employees.Cell(columns::kCompany, employee));
    AppendEmployeeField(out, employees.Cell(columns::kName, employee));
    AppendEmployeeField(out, logonFromDirectory ? directory.Cell(columns::kDirectoryLogon, entry)
                                                : employees.Cell(columns::kLogon, employee));
    for (int column = columns::kFirstContact; column <= columns::kLastContact; ++column) {
        AppendContactField(out, directory.Cell(column, entry));
    }
    out.Append(kLineEnd);
}

}  // namespace

void WriteCommand(const StringTable& employees, const StringTable& directory,
                  const JoinResults& join, const std::filesystem::path& mergedFile,
                  SystemCalls& calls, ByteOrderMark mark) {
    // Before the file is opened, so that nothing is written.
    ExpectJoinOf(join, employees, directory);
    FileWriter out(mergedFile, calls);
    if (mark == ByteOrderMark::kUtf8) {
        out.Append(kUtf8ByteOrderMark);
    }
    AppendHeaderLine(out, columns::kMergedColumnNames);
    const int rowCount = employees.RowCount();
    for (int employee = 1; employee < rowCount; ++employee) {
        // The directory rows lie anywhere in the export: a few records ahead, a row's cell
        // offsets are asked for from memory, and then its contact fields, so that they are in
        // the cache when their record is written rather than each waited for in turn.
        if (const int ahead = join.EntryOf(employee + 2 * kLookAhead); ahead != 0) {
            directory.PrefetchRow(ahead);
        }
        if (const int ahead = join.EntryOf(employee + kLookAhead); ahead != 0) {
            for (int column = columns::kFirstContact; column <= columns::kLastContact; ++column) {
                __builtin_prefetch(directory.Cell(column, ahead).data());
            }
        }
        if (const int entry = join.EntryOf(employee); entry != 0) {
            AppendRecord(out, employees, employee, directory, entry, join.Key().logonFromDirectory);
        }
    }
    out.Close();
}

}  // namespace staffmerge
