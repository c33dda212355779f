#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "layout/filelayout.h"
#include "memory/bytebuffer.h"
#include "memory/podarray.h"
#include "tablestore/rowblock.h"
#include "workbook/workbook.h"

namespace staffmerge {

// A sheet's rows as a table takes them, and the layout they were taken in.
struct SheetTable {
    RowBlock rows;
    FileLayout layout;
};

// Gathers a workbook sheet's rows while the sheet is streamed, and makes them a table's once the
// shared strings are there: the first row with a value is the header (row 0, on its sheet row),
// each later row the table row its row number puts it at, a row number the sheet skips an empty
// row. The header's names are often shared strings, which are only known at the end, so the
// layout is decided then (LayoutOfCells), and until then each cell is kept as the workbook gives
// it, twelve bytes, a shared string by its index.
class SheetTableBuilder {
public:
    explicit SheetTableBuilder(const std::filesystem::path& fileName) : fileName_(fileName) {}

    // A row that holds a value, in the sheet's order. Throws the loader's Error for too many
    // lines as soon as the row number passes the table's rows.
    void Add(int rowNumber, std::span<const SheetCell> cells);

    // The table's rows in the layout the header decides, of the columns it takes, each cell read
    // as the CSV reader reads a field: stripped of blanks at both ends, each byte of a line break
    // in it a blank (said once for each column), a name made of its parts. The cells lie in one
    // buffer: the shared strings' own, the other cells' texts after them. Throws the Error naming
    // the file and row of a cell that holds a quote followed by ';', as for a CSV file.
    [[nodiscard]] SheetTable Finish(SharedStrings shared, InputFile input, int tableColumns,
                                    const ColumnRules& rules);

private:
    struct KeptCell {
        uint32_t column;
        // A shared string's index, or where the text lies among the other cells' texts; once
        // read, where it lies in the buffer.
        uint32_t value;
        // kShared for a shared string until read, then its length and, in kLineBreak, whether
        // it held a line break.
        uint32_t length;
    };
    static constexpr uint32_t kShared = uint32_t{1} << 31;
    static constexpr uint32_t kLineBreak = uint32_t{1} << 31;

    void ReadCells(ByteBuffer& bytes, const SharedStrings& shared, size_t sharedSize);

    std::filesystem::path fileName_;
    int headerRow_ = 0;
    int lastRow_ = 0;
    PodArray<KeptCell> cells_;
    // The first cell of each table row, and one past the last row's.
    PodArray<uint64_t> rowStarts_;
    ByteBuffer texts_;
};

}  // namespace staffmerge
