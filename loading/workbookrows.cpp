/*
 * Turns a workbook's bytes into a table of rows and rejects files for which that cannot work. The
 * bytes move into a Workbook, which hands the chosen sheet's rows to a SheetTableBuilder; the
 * builder makes the table once it also has the shared strings. ReadWorkbookRows does not look at
 * the container itself, so RefuseWhatIsNoReadableWorkbook belongs before it.
 */
#include "loading/workbookrows.h"

#include <string>
#include <utility>

#include "texts/translated.h"
#include "texttools/textencoding.h"
#include "workbook/workbook.h"

namespace staffmerge {

// An archive passes both checks, and so does a text file when the rules name no sheet for this
// input.
void RefuseWhatIsNoReadableWorkbook(const SourceText& text, InputFile input,
                                    const ColumnRules& rules,
                                    const std::filesystem::path& fileName) {
    if (text.container == FileContainer::kCompoundFile) {
        RefuseCompoundFile(std::string_view(text.bytes.Data(), text.size), fileName);
    }
    const NamedSheet* sheet = NamedSheetFor(rules, input);
    if (text.container == FileContainer::kText && sheet != nullptr) {
        throw SheetNotFoundError(
            fileName, WithArguments(Translated("Loading",
                                               "Blatt „%1“ genannt, doch die Datei ist keine "
                                               "Arbeitsmappe"),
                                    {Utf8ForDisplay(sheet->name)}));
    }
}

SheetTable ReadWorkbookRows(SourceText text, InputFile input, int tableColumns,
                            const ColumnRules& rules, const std::filesystem::path& fileName) {
    // These three outlive the workbook: they carry what Finish and the layout need out of the
    // block below.
    SheetTableBuilder rows(fileName);
    SharedStrings shared;
    std::string sheetNotice;
    {
        // Gone before the table is made: the archive's bytes are not needed beside it.
        Workbook workbook(std::move(text.bytes), fileName);
        int sheet = 0;
        if (const NamedSheet* named = NamedSheetFor(rules, input)) {
            try {
                // Only the lookup of the name is caught, and its message kept: a missing sheet
                // becomes a SheetNotFoundError, while a failure in ReadRows stays what it is.
                sheet = workbook.SheetNamed(named->name);
            } catch (const WorkbookError& error) {
                throw SheetNotFoundError(fileName, error.Message());
            }
        } else {
            sheet = workbook.FirstVisibleSheet();
        }
        workbook.ReadRows(sheet, [&rows](int rowNumber, std::span<const SheetCell> cells) {
            rows.Add(rowNumber, cells);
        });
        shared = workbook.TakeSharedStrings();
        // A reference into the workbook, so the notice is put together before the block ends.
        const std::vector<SheetInfo>& sheets = workbook.Sheets();
        if (sheets.size() > 1) {
            // `sheet` counts from 0, the notice from 1: index 1 of two sheets reads "2 von 2". The
            // name is the workbook's own spelling, not the one in the rules.
            sheetNotice = WithArguments(Translated("Loading", "Blatt „%1“ gelesen (%2 von %3)"),
                                        {Utf8ForDisplay(sheets[static_cast<size_t>(sheet)].name),
                                         std::to_string(sheet + 1), std::to_string(sheets.size())});
        }
    }
    SheetTable table = rows.Finish(std::move(shared), input, tableColumns, rules);
    table.layout.sheetNotice = std::move(sheetNotice);
    return table;
}

}  // namespace staffmerge
