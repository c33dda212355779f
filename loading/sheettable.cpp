#include "loading/sheettable.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "errors/error.h"
#include "layout/columns.h"
#include "layout/firstlines.h"
#include "layout/headerroles.h"
#include "loading/quotedrows.h"
#include "loading/tableloader.h"
#include "tablestore/stringtable.h"
#include "texts/translated.h"
#include "threads/workerthread.h"

namespace staffmerge {
namespace {

bool Blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Appends `text` to the buffer, which grows by doubling.
void Append(ByteBuffer& buffer, std::string_view text) {
    const size_t size = buffer.Size();
    if (size + text.size() > buffer.Capacity()) {
        buffer.Reserve(std::max(size + text.size(), 2 * buffer.Capacity() + 4096));
    }
    buffer.SetSize(size + text.size());
    std::memcpy(buffer.Data() + size, text.data(), text.size());
}

Error TooLarge(const std::filesystem::path& fileName) {
    return Error(
        fileName,
        WithArguments(Translated("Loading", "Arbeitsmappe zu groß: höchstens %1 Bytes Text"),
                      {std::to_string(RowBlock::kMaxBytesForSetRow)}));
}

// A cell's text as the CSV reader makes a quoted field's: each byte of a line break a blank, so
// that the row stays one line when it is written, written over the text's own bytes, and the
// blanks at both ends left out. Says whether a line break was there.
std::string_view ReadAsAField(char* text, size_t length, bool& lineBreak) {
    char* const end = text + length;
    for (char* at = text; at < end; ++at) {
        if (*at == '\n' || *at == '\r') {
            *at = ' ';
            lineBreak = true;
        }
    }
    const char* first = text;
    const char* last = end;
    while (first < last && Blank(*first)) {
        ++first;
    }
    while (last > first && Blank(last[-1])) {
        --last;
    }
    return {first, static_cast<size_t>(last - first)};
}

// Runs `work(piece, first, end)` over the stretches of [0, count) cut into `pieces`, alongside each
// other, the last one on this thread. Rethrows the first stretch's failure, the one a walk from
// the top would meet.
template <typename Work>
void InPieces(size_t count, int pieces, const Work& work) {
    const auto cut = [&](int k) {
        return count / static_cast<size_t>(pieces) * static_cast<size_t>(k);
    };
    std::vector<std::exception_ptr> failures(static_cast<size_t>(pieces));
    std::vector<std::unique_ptr<WorkerThread>> workers;
    for (int k = 0; k + 1 < pieces; ++k) {
        workers.push_back(std::make_unique<WorkerThread>([&, k] {
            try {
                work(k, cut(k), cut(k + 1));
            } catch (...) {
                failures[static_cast<size_t>(k)] = std::current_exception();
            }
        }));
    }
    try {
        work(pieces - 1, cut(pieces - 1), count);
    } catch (...) {
        failures.back() = std::current_exception();
    }
    for (const auto& worker : workers) {
        worker->Wait();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace

void SheetTableBuilder::Add(int rowNumber, std::span<const SheetCell> cells) {
    if (headerRow_ == 0) {
        headerRow_ = rowNumber;
        lastRow_ = rowNumber - 1;
    }
    // A row the sheet numbers out of order follows the one before, as a row without a number.
    rowNumber = std::max(rowNumber, lastRow_ + 1);
    if (static_cast<int64_t>(rowNumber) - headerRow_ + 1 > StringTable::kMaxRows) {
        throw Error(fileName_, WithArguments(Translated("Loading", "Zu viele Zeilen: höchstens %1"),
                                             {std::to_string(StringTable::kMaxRows)}));
    }
    // The rows the sheet skips are empty: they start where this one does.
    for (int row = lastRow_ + 1; row <= rowNumber; ++row) {
        rowStarts_.Resize(rowStarts_.Size() + 1);
        rowStarts_.Set(rowStarts_.Size() - 1, cells_.Size());
    }
    lastRow_ = rowNumber;
    for (const SheetCell& cell : cells) {
        KeptCell kept{static_cast<uint32_t>(cell.column), 0, kShared};
        if (cell.sharedString >= 0) {
            kept.value = static_cast<uint32_t>(cell.sharedString);
        } else {
            if (cell.text.size() >= kLineBreak ||
                texts_.Size() + cell.text.size() > RowBlock::kMaxBytesForSetRow) {
                throw TooLarge(fileName_);
            }
            kept.value = static_cast<uint32_t>(texts_.Size());
            kept.length = static_cast<uint32_t>(cell.text.size());
            Append(texts_, cell.text);
        }
        cells_.Resize(cells_.Size() + 1);
        cells_.Set(cells_.Size() - 1, kept);
    }
}

void SheetTableBuilder::ReadCells(ByteBuffer& bytes, const SharedStrings& shared,
                                  size_t sharedSize) {
    // A shared string is read once, in place, for every cell that shows it: one that held a line
    // break says so for each of them. The strings, then the cells, in pieces alongside each
    // other.
    const int pieces = PiecesFor(bytes.Size());
    PodArray<KeptCell> sharedRead;
    sharedRead.Resize(shared.Count());
    InPieces(shared.Count(), pieces, [&](int, size_t first, size_t end) {
        for (size_t index = first; index < end; ++index) {
            const uint64_t offset = shared.starts[index];
            bool lineBreak = false;
            const std::string_view text =
                ReadAsAField(bytes.Data() + offset,
                             static_cast<size_t>(shared.starts[index + 1] - offset), lineBreak);
            sharedRead.Set(
                index, KeptCell{0, static_cast<uint32_t>(text.data() - bytes.Data()),
                                static_cast<uint32_t>(text.size()) | (lineBreak ? kLineBreak : 0)});
        }
    });
    InPieces(cells_.Size(), pieces, [&](int, size_t first, size_t end) {
        for (size_t index = first; index < end; ++index) {
            KeptCell cell = cells_[index];
            if (cell.length == kShared) {
                const KeptCell read =
                    cell.value < shared.Count() ? sharedRead[cell.value] : KeptCell{0, 0, 0};
                cell.value = read.value;
                cell.length = read.length;
            } else {
                bool lineBreak = false;
                const std::string_view text =
                    ReadAsAField(bytes.Data() + sharedSize + cell.value, cell.length, lineBreak);
                cell.value = static_cast<uint32_t>(text.data() - bytes.Data());
                cell.length = static_cast<uint32_t>(text.size()) | (lineBreak ? kLineBreak : 0);
            }
            cells_.Set(index, cell);
        }
    });
}

SheetTable SheetTableBuilder::Finish(SharedStrings shared, InputFile input, int tableColumns,
                                     const ColumnRules& rules) {
    // One buffer: the shared strings' own, the other cells' texts after them.
    ByteBuffer bytes = std::move(shared.text);
    const size_t sharedSize = bytes.Size();
    if (sharedSize + texts_.Size() > RowBlock::kMaxBytesForSetRow) {
        throw TooLarge(fileName_);
    }
    bytes.Reserve(sharedSize + texts_.Size());
    bytes.SetSize(sharedSize + texts_.Size());
    if (texts_.Size() > 0) {
        std::memcpy(bytes.Data() + sharedSize, texts_.Data(), texts_.Size());
    }
    texts_ = ByteBuffer();
    ReadCells(bytes, shared, sharedSize);
    shared.starts = {};
    rowStarts_.Resize(rowStarts_.Size() + 1);
    rowStarts_.Set(rowStarts_.Size() - 1, cells_.Size());
    const size_t rows = rowStarts_.Size() - 1;

    const auto textOf = [&](const KeptCell& cell) {
        return std::string_view(bytes.Data() + cell.value, cell.length & ~kLineBreak);
    };
    // The cells of a row by their column, from column A on, at most `most` of them.
    const auto rowOfCells = [&](size_t row, size_t most) {
        std::vector<std::string_view> line;
        for (uint64_t k = rowStarts_[row]; k < rowStarts_[row + 1]; ++k) {
            const KeptCell cell = cells_[k];
            if (cell.column >= most) {
                break;
            }
            line.resize(std::max<size_t>(line.size(), cell.column + 1));
            line[cell.column] = textOf(cell);
        }
        return line;
    };

    SheetTable table{RowBlock(ByteBuffer(), tableColumns, 0), {}};
    FileLayout& layout = table.layout;
    layout = LayoutOfCells(
        rows > 0 ? rowOfCells(0, kMostHeaderColumns) : std::vector<std::string_view>{},
        std::max(headerRow_, 1), input, tableColumns, rules, fileName_);
    for (size_t row = 1; row < rows; ++row) {
        const size_t before = layout.firstLines.size();
        AddLineOfCells(layout.firstLines, rowOfCells(row, kMostHeaderColumns));
        if (layout.firstLines.size() == before) {
            break;
        }
    }

    // Which table column each column of the sheet fills, and which part of the name.
    std::vector<int> tableColumnOf;
    std::vector<int> namePartOf;
    for (int column = 0; column < tableColumns; ++column) {
        const int from =
            layout.fileColumnOf.empty() ? column : layout.fileColumnOf[static_cast<size_t>(column)];
        if (from >= 0) {
            tableColumnOf.resize(std::max(tableColumnOf.size(), static_cast<size_t>(from) + 1), -1);
            tableColumnOf[static_cast<size_t>(from)] = column;
        }
    }
    for (size_t part = 0; part < layout.nameParts.size(); ++part) {
        const auto from = static_cast<size_t>(layout.nameParts[part].column);
        namePartOf.resize(std::max(namePartOf.size(), from + 1), -1);
        namePartOf[from] = static_cast<int>(part);
    }

    // A name made of its parts is written after the cells' texts: no longer than its parts and
    // the blanks between them.
    const size_t composedAt = bytes.Size();
    if (!layout.nameParts.empty()) {
        size_t composedSize = 0;
        for (size_t k = 0; k < cells_.Size(); ++k) {
            const KeptCell cell = cells_[k];
            if (cell.column < namePartOf.size() && namePartOf[cell.column] >= 0) {
                composedSize += (cell.length & ~kLineBreak) + 1;
            }
        }
        if (composedAt + composedSize > RowBlock::kMaxBytesForSetRow) {
            throw TooLarge(fileName_);
        }
        bytes.Reserve(composedAt + composedSize);
        bytes.SetSize(composedAt + composedSize);
    }
    char* composed = bytes.Data() + composedAt;

    PodArray<RowBlock::CellSpan> spans;
    spans.Resize(rows * static_cast<size_t>(tableColumns));
    // The rows in pieces alongside each other, unless names are made of their parts, which are
    // written one after the other.
    const int pieces = layout.nameParts.empty() ? PiecesFor(bytes.Size()) : 1;
    std::vector<std::set<uint32_t>> lineBreakColumnsOf(static_cast<size_t>(pieces));
    InPieces(rows, pieces, [&](int piece, size_t firstRow, size_t endRow) {
        std::set<uint32_t>& lineBreakColumns = lineBreakColumnsOf[static_cast<size_t>(piece)];
        std::vector<std::string_view> cells(static_cast<size_t>(tableColumns));
        std::vector<std::string_view> parts(layout.nameParts.size());
        for (size_t row = firstRow; row < endRow; ++row) {
            std::fill(cells.begin(), cells.end(), std::string_view());
            std::fill(parts.begin(), parts.end(), std::string_view());
            for (uint64_t k = rowStarts_[row]; k < rowStarts_[row + 1]; ++k) {
                const KeptCell cell = cells_[k];
                const bool taken =
                    cell.column < tableColumnOf.size() && tableColumnOf[cell.column] >= 0;
                const bool part = cell.column < namePartOf.size() && namePartOf[cell.column] >= 0;
                if (taken) {
                    cells[static_cast<size_t>(tableColumnOf[cell.column])] = textOf(cell);
                }
                if (part) {
                    parts[static_cast<size_t>(namePartOf[cell.column])] = textOf(cell);
                }
                if ((taken || part) && (cell.length & kLineBreak) != 0) {
                    lineBreakColumns.insert(cell.column);
                }
            }
            if (!layout.nameParts.empty()) {
                char* const begin = composed;
                for (const std::string_view value : parts) {
                    if (value.empty()) {
                        continue;
                    }
                    if (composed != begin) {
                        *composed++ = ' ';
                    }
                    composed = std::copy(value.begin(), value.end(), composed);
                }
                cells[columns::kName] =
                    std::string_view(begin, static_cast<size_t>(composed - begin));
            }
            RefuseCellsTheWrittenFilesCannotHold(cells, layout.lines.LineOf(static_cast<int>(row)),
                                                 fileName_);
            for (size_t column = 0; column < cells.size(); ++column) {
                const std::string_view cell = cells[column];
                spans.Set(row * cells.size() + column,
                          RowBlock::CellSpan{
                              static_cast<uint32_t>(cell.empty() ? 0 : cell.data() - bytes.Data()),
                              static_cast<uint32_t>(cell.size())});
            }
        }
    });
    std::set<uint32_t> lineBreakColumns;
    for (const std::set<uint32_t>& columnsOfPiece : lineBreakColumnsOf) {
        lineBreakColumns.insert(columnsOfPiece.begin(), columnsOfPiece.end());
    }
    cells_ = PodArray<KeptCell>();
    rowStarts_ = PodArray<uint64_t>();
    if (!layout.nameParts.empty()) {
        bytes.SetSize(static_cast<size_t>(composed - bytes.Data()));
    }
    for (const uint32_t column : lineBreakColumns) {
        layout.remarks.push_back(LineBreaksRemark(layout, static_cast<int>(column)));
    }
    table.rows = RowBlock(std::move(bytes), tableColumns, std::move(spans));
    return table;
}

}  // namespace staffmerge
