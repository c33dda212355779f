#include "commands/tableloader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "commands/columns.h"
#include "errors/error.h"
#include "fileio/filereader.h"
#include "texttools/linereader.h"
#include "texttools/nextfield.h"

namespace staffmerge {

RowBlock SplitIntoRows(ByteBuffer bytes, int columns, const std::filesystem::path& fileName) {
    const size_t size = bytes.Size();
    const size_t expectedRows = std::min(LineCountUpperBound(std::string_view(bytes.Data(), size)),
                                         size_t{StringTable::kMaxRows});
    RowBlock block(std::move(bytes), columns, expectedRows);
    LineReader lines(block.Bytes(), size);
    std::vector<std::string_view> cells(static_cast<size_t>(columns));
    std::string_view line;
    while (lines.Next(line)) {
        if (block.Rows() == StringTable::kMaxRows) {
            throw Error(fileName,
                        "Zu viele Zeilen: höchstens " + std::to_string(StringTable::kMaxRows));
        }
        if (line.size() > RowBlock::kMaxLineLength) {
            throw Error(fileName, "Zeile zu lang: höchstens " +
                                      std::to_string(RowBlock::kMaxLineLength) + " Bytes");
        }
        // Every column is cut, so a short line leaves empty cells and surplus fields are ignored.
        std::string_view rest = line;
        for (std::string_view& cell : cells) {
            NextField(rest, columns::kSeparator, cell);
        }
        block.AddRow(line, cells);
    }
    return block;
}

RowBlock ReadFileAsRows(const std::filesystem::path& fileName, int columns, SystemCalls& calls) {
    return SplitIntoRows(ReadWholeFile(fileName, calls), columns, fileName);
}

void PutRowsIntoTable(RowBlock rows, StringTable& table) {
    const int count = rows.Rows();
    table.ReplaceLeadingRows(std::move(rows));
    table.SetRowCount(count);
}

void LoadFileIntoTable(const std::filesystem::path& fileName, StringTable& table,
                       SystemCalls& calls) {
    PutRowsIntoTable(ReadFileAsRows(fileName, table.ColumnCount(), calls), table);
}

}  // namespace staffmerge
