#include "loading/readcommand.h"

#include <exception>
#include <optional>
#include <utility>

#include "loading/quotedrows.h"
#include "loading/tableloader.h"
#include "loading/typenamevalues.h"
#include "texts/translated.h"
#include "threads/workerthread.h"

namespace staffmerge {

namespace {

// The layout of a file's text, decided on its first lines.
FileLayout LayoutOfText(const SourceText& text, InputFile input, const StringTable& table,
                        const ColumnRules& rules, const std::filesystem::path& fileName) {
    return LayoutOf(std::string_view(text.bytes.Data(), text.size), input, table.ColumnCount(),
                    rules, fileName);
}

// The rows of a file: one a line, cut with the fixed layout's rules, in `pieces` pieces alongside
// each other; or read as the tool that quoted its fields wrote them, one record after the other.
RowBlock RowsOf(SourceText text, const StringTable& table, int pieces, FileLayout& layout,
                const std::filesystem::path& fileName) {
    if (layout.quotedAsWritten) {
        return ReadQuotedRows(std::move(text), table.ColumnCount(), layout, fileName);
    }
    return SplitIntoRows(std::move(text), table.ColumnCount(), pieces, layout);
}

// Read by name, a column the merge takes that holds type names instead of values is said.
void RemarkOnTypeNames(const RowBlock& rows, FileLayout& layout) {
    if (layout.byName) {
        const std::vector<std::string> remarks = TypeNameRemarks(rows, layout);
        layout.remarks.insert(layout.remarks.end(), remarks.begin(), remarks.end());
    }
}

}  // namespace

ReadLayouts ReadCommand(const std::filesystem::path& employeeListFile,
                        const std::filesystem::path& directoryExportFile, StringTable& employees,
                        StringTable& directory, SystemCalls& calls, const TableChanged& changed,
                        const ColumnRules& rules) {
    ReadLayouts layouts;
    auto put = [&](RowBlock rows, StringTable& table, FileLayout& layout) {
        RemarkOnTypeNames(rows, layout);
        PutRowsIntoTable(std::move(rows), table);
        if (changed) {
            changed(table, layout);
        }
    };
    SourceText employeeList = ReadSourceFile(employeeListFile, calls);
    layouts.employeeList =
        LayoutOfText(employeeList, InputFile::kEmployeeList, employees, rules, employeeListFile);
    // The employee list is split while the export is read: the reading stays on this thread, in
    // the same order of calls as one file after the other, and the outcome is the same too: an
    // employee list that fails leaves both tables alone, a failing export only the directory.
    std::optional<RowBlock> employeeRows;
    std::exception_ptr exportFailure;
    std::optional<SourceText> directoryExport;
    {
        WorkerThread splitter([&] {
            const int pieces = 1;  // the other core reads the export meanwhile
            employeeRows.emplace(RowsOf(std::move(employeeList), employees, pieces,
                                        layouts.employeeList, employeeListFile));
        });
        try {
            directoryExport.emplace(ReadSourceFile(directoryExportFile, calls));
        } catch (...) {
            exportFailure = std::current_exception();
        }
        splitter.Wait();
    }
    put(std::move(*employeeRows), employees, layouts.employeeList);
    if (exportFailure) {
        std::rethrow_exception(exportFailure);
    }
    layouts.directoryExport = LayoutOfText(*directoryExport, InputFile::kDirectoryExport, directory,
                                           rules, directoryExportFile);
    const int pieces = PiecesFor(directoryExport->size);
    put(RowsOf(std::move(*directoryExport), directory, pieces, layouts.directoryExport,
               directoryExportFile),
        directory, layouts.directoryExport);
    return layouts;
}

}  // namespace staffmerge
