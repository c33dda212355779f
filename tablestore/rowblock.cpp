#include "tablestore/rowblock.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace staffmerge {
namespace {

int CheckedColumns(int columns) {
    if (columns <= 0) {
        throw std::invalid_argument("RowBlock needs at least one column");
    }
    return columns;
}

}  // namespace

RowBlock::RowBlock(ByteBuffer bytes, int columns, size_t expectedRows)
    : bytes_(std::move(bytes)),
      columns_(CheckedColumns(columns)),
      spans_(expectedRows * static_cast<size_t>(columns)) {
    chunks_.push_back(Chunk{0, 0});
}

RowBlock::RowBlock(ByteBuffer bytes, int columns, PodArray<CellSpan> cells)
    : bytes_(std::move(bytes)), columns_(CheckedColumns(columns)), spans_(std::move(cells)) {
    if (bytes_.Size() > kMaxBytesForSetRow || spans_.Size() % static_cast<size_t>(columns_) != 0) {
        throw std::invalid_argument("RowBlock of spans that cannot be its rows");
    }
    for (size_t span = 0; span < spans_.Size(); ++span) {
        const CellSpan cell = spans_[span];
        if (size_t{cell.offset} + cell.length > bytes_.Size()) {
            throw std::invalid_argument("RowBlock of a span beyond its bytes");
        }
    }
    rows_ = static_cast<int>(spans_.Size() / static_cast<size_t>(columns_));
    chunks_.push_back(Chunk{0, 0});
}

void RowBlock::AddRow(std::string_view line, std::span<const std::string_view> cells) {
    if (cells.size() != static_cast<size_t>(columns_)) {
        throw std::invalid_argument("RowBlock::AddRow with the wrong number of cells");
    }
    if (line.size() > kMaxLineLength) {
        throw std::length_error("RowBlock::AddRow with a line beyond 4 GiB");
    }
    const size_t lineStart = static_cast<size_t>(line.data() - bytes_.Data());
    if (lineStart + line.size() - chunks_.back().base > UINT32_MAX) {
        chunks_.push_back(Chunk{rows_, lineStart});
    }
    spans_.Resize(spans_.Size() + cells.size());
    StoreCells(static_cast<size_t>(rows_) * cells.size(), chunks_.back().base, cells);
    ++rows_;
}

void RowBlock::AddRows(int count) {
    if (rows_ != 0 || count < 0 || bytes_.Size() > kMaxBytesForSetRow) {
        throw std::invalid_argument("RowBlock::AddRows on a block that cannot take them");
    }
    spans_.Resize(static_cast<size_t>(count) * static_cast<size_t>(columns_));
    rows_ = count;
}

void RowBlock::SetRow(int row, std::span<const std::string_view> cells) {
    if (cells.size() != static_cast<size_t>(columns_) || row < 0 || row >= rows_ ||
        chunks_.size() != 1) {
        throw std::invalid_argument("RowBlock::SetRow outside the rows that AddRows made");
    }
    StoreCells(static_cast<size_t>(row) * cells.size(), 0, cells);
}

void RowBlock::MakeRoomForReplacements(size_t size) {
    if (replacements_.Capacity() > 0 || ByteCount() > kMaxBytesForSetRow ||
        size > kMaxBytesForSetRow - ByteCount()) {
        throw std::length_error("RowBlock::MakeRoomForReplacements beyond what offsets reach");
    }
    replacements_ = ByteBuffer(size);
    replacements_.SetSize(size);
}

void RowBlock::ReplaceCell(int column, int row, size_t at, size_t length) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_ ||
        at + length > replacements_.Size()) {
        throw std::invalid_argument("RowBlock::ReplaceCell outside its cells or its room");
    }
    spans_.Set(
        static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column),
        length == 0 ? Span{0, 0}
                    : Span{static_cast<uint32_t>(ByteCount() + at), static_cast<uint32_t>(length)});
}

void RowBlock::StoreCells(size_t firstSpan, size_t base, std::span<const std::string_view> cells) {
    size_t span = firstSpan;
    for (const std::string_view cell : cells) {
        const size_t offset = cell.empty() ? 0 : static_cast<size_t>(cell.data() - bytes_.Data());
        spans_.Set(span++, Span{static_cast<uint32_t>(cell.empty() ? 0 : offset - base),
                                static_cast<uint32_t>(cell.size())});
    }
}

void RowBlock::PrefetchRow(int row) const {
    const size_t first = static_cast<size_t>(row) * static_cast<size_t>(columns_);
    const char* const begin = static_cast<const char*>(spans_.AddressOf(first));
    const char* const end = begin + static_cast<size_t>(columns_) * sizeof(Span);
    // One fetch for each cache line the row touches: its first byte, then each line start after
    // it. The steps stay within the row, since even a pointer that is never read must not point
    // before the array or beyond its end.
    for (const char* at = begin; at < end;) {
        __builtin_prefetch(at);
        const size_t toNextLine = kCacheLine - reinterpret_cast<uintptr_t>(at) % kCacheLine;
        at += std::min(toNextLine, static_cast<size_t>(end - at));
    }
}

std::string_view RowBlock::Cell(int column, int row) const {
    const Span span = spans_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                             static_cast<size_t>(column)];
    size_t base = chunks_.front().base;
    if (chunks_.size() > 1) {
        const auto after = std::upper_bound(chunks_.begin(), chunks_.end(), row,
                                            [](int r, const Chunk& c) { return r < c.firstRow; });
        base = std::prev(after)->base;
    }
    const size_t at = base + span.offset;
    if (at >= ByteCount()) {
        return {replacements_.Data() + (at - ByteCount()), span.length};
    }
    return {bytes_.Data() + at, span.length};
}

}  // namespace staffmerge
