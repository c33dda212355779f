#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "memory/bytebuffer.h"
#include "memory/podarray.h"

namespace staffmerge {

// Rows 0, 1, 2, ... of a table as loaded from one file: the file's bytes in one buffer and every
// cell as an offset and a length into it, eight bytes a cell and no object of its own.
class RowBlock {
public:
    // Where a cell lies in the block's bytes.
    struct CellSpan {
        uint32_t offset;  // from the start of the span's chunk
        uint32_t length;
    };

    // `expectedRows` only sizes the storage once; more rows may still be added.
    RowBlock(ByteBuffer bytes, int columns, size_t expectedRows);
    // A block whose rows were laid out by their reader, their cells anywhere in `bytes` (a
    // workbook's shared strings are used by many cells): `cells` holds `columns` spans a row, row
    // after row, each within the bytes, which are no more than kMaxBytesForSetRow.
    RowBlock(ByteBuffer bytes, int columns, PodArray<CellSpan> cells);

    // A line no longer than this can be added.
    static constexpr size_t kMaxLineLength = UINT32_MAX;

    // `line` and every one of the `columns` cells must be pieces of the block's own bytes, each
    // cell inside `line`.
    void AddRow(std::string_view line, std::span<const std::string_view> cells);

    // A block whose bytes are no more than this can take its rows by AddRows and SetRow: every
    // cell's offset then counts from the first byte.
    static constexpr size_t kMaxBytesForSetRow = UINT32_MAX;

    // Adds `count` rows at once, to be filled by SetRow; several threads may fill them at the same
    // time, each its own rows. Only for an empty block of no more than kMaxBytesForSetRow bytes.
    void AddRows(int count);
    // Every one of the `columns` cells must be a piece of the block's own bytes.
    void SetRow(int row, std::span<const std::string_view> cells);

    // Makes room for `size` bytes of new text beside the block's own, for cells whose text is
    // not their bytes in the file (converted to UTF-8, say), so that the block's own bytes need
    // not be copied. Only once, for a block whose bytes and the room together are no more than
    // kMaxBytesForSetRow; throws std::length_error otherwise. The caller writes the texts into
    // ReplacementBytes().
    void MakeRoomForReplacements(size_t size);
    [[nodiscard]] char* ReplacementBytes() noexcept { return replacements_.Data(); }
    // The cell reads the `length` bytes at `at` of the room instead of its own.
    void ReplaceCell(int column, int row, size_t at, size_t length);
    // The block's own bytes, the room for replacements not counted: all of its buffer, since
    // rows may be added into a buffer whose size was never set.
    [[nodiscard]] size_t ByteCount() const noexcept { return bytes_.Capacity(); }

    [[nodiscard]] int Columns() const noexcept { return columns_; }
    [[nodiscard]] int Rows() const noexcept { return rows_; }
    [[nodiscard]] std::string_view Cell(int column, int row) const;
    // Asks the processor to fetch where the row's cells lie, so that a later Cell() of that row
    // finds them in the cache. Only a hint: it changes nothing.
    void PrefetchRow(int row) const;

    [[nodiscard]] char* Bytes() noexcept { return bytes_.Data(); }

private:
    // Offsets and lengths of a row's cells; the offsets count from `base`.
    void StoreCells(size_t firstSpan, size_t base, std::span<const std::string_view> cells);

    static constexpr size_t kCacheLine = 64;

    using Span = CellSpan;
    // Offsets are 32 bits wide, so a buffer beyond 4 GiB is cut into chunks of rows, each with a
    // base of its own.
    struct Chunk {
        int firstRow;
        size_t base;
    };

    ByteBuffer bytes_;
    // A replaced cell's offset lies beyond the block's own bytes, at ByteCount() + where its text
    // lies in here.
    ByteBuffer replacements_;
    int columns_;
    int rows_ = 0;
    PodArray<Span> spans_;
    std::vector<Chunk> chunks_;
};

}  // namespace staffmerge
