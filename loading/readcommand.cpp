#include "loading/readcommand.h"

#include <exception>
#include <optional>
#include <utility>

#include "layout/headerroles.h"
#include "loading/quotedlinebreaks.h"
#include "loading/tableloader.h"
#include "loading/typenamevalues.h"
#include "texts/translated.h"
#include "threads/workerthread.h"

namespace staffmerge {

namespace {

// The layout of a file's text. Read by name, a value that runs over line ends is made one line,
// as the tool that wrote it meant, and that is said.
FileLayout LayoutOfText(SourceText& text, InputFile input, const StringTable& table,
                        const ColumnRules& rules, const std::filesystem::path& fileName) {
    const std::string_view bytes(text.bytes.Data(), text.size);
    FileLayout layout = LayoutOf(bytes, input, table.ColumnCount(), rules, fileName);
    if (!layout.byName) {
        // Files in the fixed layout stay line by line, as they always were.
        return layout;
    }
    const size_t headerEnd = std::min(bytes.find('\n', layout.headerStart), bytes.size());
    const std::vector<int> columns = BlankLineBreaksInQuotedFields(
        text.bytes.Data(), std::min(headerEnd + 1, text.size), text.size, layout.separator);
    if (columns.empty()) {
        return layout;
    }
    std::string_view header = bytes.substr(layout.headerStart, headerEnd - layout.headerStart);
    if (header.ends_with('\r')) {
        header.remove_suffix(1);
    }
    const HeaderNames names = HeaderNamesOf(header, layout.separator);
    for (const int column : columns) {
        const std::string name =
            static_cast<size_t>(column) < names.shown.size() ? names.shown[column] : "";
        layout.remarks.push_back(
            WithArguments(Translated("Loading", "Zeilenumbrüche in %1 als Leerzeichen gelesen"),
                          {DescribedColumn(HeaderColumn{column, name})}));
    }
    text = SourceTextOf(std::move(text.bytes), fileName, text.markEvery);
    return layout;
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
