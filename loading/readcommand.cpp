#include "loading/readcommand.h"

#include <exception>
#include <optional>
#include <utility>

#include "loading/tableloader.h"
#include "loading/workerthread.h"

namespace staffmerge {

namespace {

FileLayout LayoutOfText(const SourceText& text, InputFile input, const StringTable& table,
                        const ColumnRules& rules, const std::filesystem::path& fileName) {
    return LayoutOf(std::string_view(text.bytes.Data(), text.size), input, table.ColumnCount(),
                    rules, fileName);
}

}  // namespace

ReadLayouts ReadCommand(const std::filesystem::path& employeeListFile,
                        const std::filesystem::path& directoryExportFile, StringTable& employees,
                        StringTable& directory, SystemCalls& calls, const TableChanged& changed,
                        const ColumnRules& rules) {
    ReadLayouts layouts;
    auto put = [&](RowBlock rows, StringTable& table, const FileLayout& layout) {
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
            employeeRows.emplace(SplitIntoRows(std::move(employeeList), employees.ColumnCount(),
                                               pieces, layouts.employeeList, employeeListFile));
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
    put(SplitIntoRows(std::move(*directoryExport), directory.ColumnCount(), pieces,
                      layouts.directoryExport, directoryExportFile),
        directory, layouts.directoryExport);
    return layouts;
}

}  // namespace staffmerge
