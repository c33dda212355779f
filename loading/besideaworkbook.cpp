#include "loading/besideaworkbook.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "loading/utf8rows.h"
#include "memory/bytebuffer.h"
#include "tablestore/rowblock.h"

namespace staffmerge {
namespace {

// The table's loaded rows as a block of their own, every column, each row's cells one after the
// other.
RowBlock CopyOfRows(const StringTable& table) {
    const int columns = table.ColumnCount();
    const int rows = table.RowCount();
    size_t size = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            size += table.Cell(column, row).size();
        }
    }
    ByteBuffer bytes(std::max<size_t>(size, 1));
    bytes.SetSize(size);
    RowBlock block(std::move(bytes), columns, static_cast<size_t>(rows));
    char* at = block.Bytes();
    std::vector<std::string_view> cells(static_cast<size_t>(columns));
    for (int row = 0; row < rows; ++row) {
        char* const line = at;
        for (int column = 0; column < columns; ++column) {
            const std::string_view cell = table.Cell(column, row);
            at = std::copy(cell.begin(), cell.end(), at);
            cells[static_cast<size_t>(column)] = std::string_view(at - cell.size(), cell.size());
        }
        block.AddRow(std::string_view(line, static_cast<size_t>(at - line)), cells);
    }
    return block;
}

}  // namespace

bool ConvertBesideAWorkbook(StringTable& table, FileLayout& layout, const FileLayout& other,
                            const std::filesystem::path& fileName) {
    if (layout.fromSheet || layout.convertedToUtf8 || !other.fromSheet) {
        return false;
    }
    RowBlock rows = CopyOfRows(table);
    ConvertToUtf8(rows, layout, fileName);
    if (!layout.convertedToUtf8) {
        return false;
    }
    table.ReplaceLeadingRows(std::move(rows));
    return true;
}

}  // namespace staffmerge
