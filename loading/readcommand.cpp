#include "loading/readcommand.h"

#include <exception>
#include <optional>
#include <utility>

#include "loading/quotedrows.h"
#include "loading/tableloader.h"
#include "loading/typenamevalues.h"
#include "loading/utf8rows.h"
#include "loading/workbookrows.h"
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
    // A CSV file's rows are made UTF-8 when the other input is a workbook, whose text is: the
    // merged file then holds one encoding.
    auto put = [&](RowBlock rows, StringTable& table, FileLayout& layout, bool otherIsWorkbook,
                   const std::filesystem::path& fileName) {
        if (!layout.fromSheet && otherIsWorkbook) {
            ConvertToUtf8(rows, layout, fileName);
        }
        RemarkOnTypeNames(rows, layout);
        PutRowsIntoTable(std::move(rows), table);
        if (changed) {
            changed(table, layout);
        }
    };
    SourceText employeeList = ReadSourceFile(employeeListFile, calls);
    RefuseWhatIsNoReadableWorkbook(employeeList, InputFile::kEmployeeList, rules, employeeListFile);
    const bool employeeListIsText = employeeList.container == FileContainer::kText;
    if (employeeListIsText) {
        layouts.employeeList = LayoutOfText(employeeList, InputFile::kEmployeeList, employees,
                                            rules, employeeListFile);
    }
    // The employee list is split, or its workbook read, while the export is read and, when it is
    // a CSV file, split (and made UTF-8 beside a workbook): the reading of files stays on this
    // thread, in the same order of calls as one file after the other, and the outcome is the
    // same too: an employee list that fails leaves both tables alone, a failing export only the
    // directory. The tables take their rows only once both are read.
    std::optional<RowBlock> employeeRows;
    std::exception_ptr exportFailure;
    std::optional<SourceText> directoryExport;
    std::optional<RowBlock> exportRows;
    bool exportIsWorkbook = false;
    {
        WorkerThread splitter([&] {
            if (!employeeListIsText) {
                SheetTable sheet =
                    ReadWorkbookRows(std::move(employeeList), InputFile::kEmployeeList,
                                     employees.ColumnCount(), rules, employeeListFile);
                employeeRows.emplace(std::move(sheet.rows));
                layouts.employeeList = std::move(sheet.layout);
                return;
            }
            const int pieces = 1;  // the other core reads the export meanwhile
            employeeRows.emplace(RowsOf(std::move(employeeList), employees, pieces,
                                        layouts.employeeList, employeeListFile));
        });
        try {
            directoryExport.emplace(ReadSourceFile(directoryExportFile, calls));
            exportIsWorkbook = directoryExport->container == FileContainer::kZipArchive;
            RefuseWhatIsNoReadableWorkbook(*directoryExport, InputFile::kDirectoryExport, rules,
                                           directoryExportFile);
            if (!exportIsWorkbook) {
                layouts.directoryExport =
                    LayoutOfText(*directoryExport, InputFile::kDirectoryExport, directory, rules,
                                 directoryExportFile);
                const int pieces = PiecesFor(directoryExport->size);
                exportRows.emplace(RowsOf(std::move(*directoryExport), directory, pieces,
                                          layouts.directoryExport, directoryExportFile));
                if (!employeeListIsText) {
                    ConvertToUtf8(*exportRows, layouts.directoryExport, directoryExportFile);
                }
            }
        } catch (...) {
            exportFailure = std::current_exception();
        }
        splitter.Wait();
    }
    // The list is made UTF-8 only beside a workbook that is read: the directory of a failing one
    // stays as it was, and the list beside it as its file has it.
    std::optional<SheetTable> exportSheet;
    if (!exportFailure && exportIsWorkbook) {
        try {
            exportSheet.emplace(
                ReadWorkbookRows(std::move(*directoryExport), InputFile::kDirectoryExport,
                                 directory.ColumnCount(), rules, directoryExportFile));
        } catch (...) {
            exportFailure = std::current_exception();
        }
    }
    put(std::move(*employeeRows), employees, layouts.employeeList, exportSheet.has_value(),
        employeeListFile);
    if (exportFailure) {
        std::rethrow_exception(exportFailure);
    }
    if (exportSheet) {
        layouts.directoryExport = std::move(exportSheet->layout);
        put(std::move(exportSheet->rows), directory, layouts.directoryExport, !employeeListIsText,
            directoryExportFile);
        return layouts;
    }
    // Made UTF-8 above already, where it had to be.
    put(std::move(*exportRows), directory, layouts.directoryExport, false, directoryExportFile);
    return layouts;
}

}  // namespace staffmerge
