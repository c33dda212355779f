#include "loading/tableloader.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "errors/encodingerror.h"
#include "errors/error.h"
#include "fileio/filereader.h"
#include "texts/translated.h"
#include "texttools/fileformat.h"
#include "texttools/linecounter.h"
#include "texttools/linereader.h"
#include "texttools/nextfield.h"
#include "threads/workerthread.h"

namespace staffmerge {
namespace {

// Below this many bytes a piece is not worth a thread of its own. Both figures are judgement, not
// measured against others: 4 MiB of lines take milliseconds to split, well above what starting a
// thread costs; kMostPieces caps the threads on machines with many cores and is never reached on
// the project's 2-core machine, where the pieces are one per core.
constexpr size_t kSmallestPiece = size_t{4} << 20;
constexpr int kMostPieces = 8;

SourceText CheckedText(const LineCounter& counter, ByteBuffer bytes,
                       const std::filesystem::path& fileName) {
    switch (counter.Broken()) {
        case LineCounter::Limit::kLines:
            throw Error(fileName,
                        WithArguments(Translated("Loading", "Zu viele Zeilen: höchstens %1"),
                                      {std::to_string(StringTable::kMaxRows)}));
        case LineCounter::Limit::kLineLength:
            throw Error(fileName,
                        WithArguments(Translated("Loading", "Zeile zu lang: höchstens %1 Bytes"),
                                      {std::to_string(RowBlock::kMaxLineLength)}));
        case LineCounter::Limit::kNone:
            break;
    }
    return SourceText{std::move(bytes), counter.TextEnd(), static_cast<int>(counter.Lines()),
                      counter.MarkEvery(), counter.Marks()};
}

// The encoding a file's first bytes show it to be in, when that is one the tables cannot hold. A
// UTF-8 byte-order mark is no such sign: its bytes end up in the header row, which is never merged.
std::optional<ForeignEncoding> ForeignEncodingOf(std::string_view start) {
    if (start.starts_with("\xFF\xFE")) {
        return ForeignEncoding::kUtf16LittleEndian;
    }
    if (start.starts_with("\xFE\xFF")) {
        return ForeignEncoding::kUtf16BigEndian;
    }
    return std::nullopt;
}

// ContainerOf decides on so many first bytes.
constexpr size_t kContainerSignatureSize = 8;

LineCounter CounterForTables(size_t markEvery) {
    return LineCounter(StringTable::kMaxRows, RowBlock::kMaxLineLength, markEvery);
}

// A run of whole lines: bytes [begin, end) of the text, the first of them row `firstRow`.
struct Piece {
    size_t begin;
    size_t end;
    int firstRow;
    int rows;
};

// Equal shares of the text as near as the marks allow.
std::vector<Piece> CutIntoPieces(const SourceText& text, int pieces) {
    std::vector<Piece> cut;
    size_t begin = 0;
    size_t mark = 0;  // the mark `begin` stands at
    for (int k = 1; k < pieces; ++k) {
        const size_t share = text.size / static_cast<size_t>(pieces) * static_cast<size_t>(k);
        const size_t next = static_cast<size_t>(
            std::lower_bound(text.marks.begin(), text.marks.end(), share) - text.marks.begin());
        if (next <= mark || next >= text.marks.size()) {
            continue;
        }
        cut.push_back(Piece{begin, text.marks[next], static_cast<int>(mark * text.markEvery),
                            static_cast<int>((next - mark) * text.markEvery)});
        begin = text.marks[next];
        mark = next;
    }
    const int firstRow = static_cast<int>(mark * text.markEvery);
    cut.push_back(Piece{begin, text.size, firstRow, text.lines - firstRow});
    return cut;
}

// Cuts a line into the table's cells: the file's first columns in order, or as the layout places
// them.
class LineCutter {
public:
    LineCutter(const FileLayout& layout, int columns)
        : separator_(layout.separator),
          fileColumnOf_(layout.fileColumnOf),
          cells_(static_cast<size_t>(columns)) {
        if (!fileColumnOf_.empty()) {
            const int last = *std::max_element(fileColumnOf_.begin(), fileColumnOf_.end());
            fileCells_.resize(static_cast<size_t>(std::max(last + 1, 0)));
        }
    }

    // The cells of table row `row`.
    std::span<const std::string_view> Cut(std::string_view line) {
        if (fileColumnOf_.empty()) {
            // Every column is cut, so a short line leaves empty cells and surplus fields are
            // ignored.
            SplitFields(line, separator_, cells_);
        } else {
            SplitFields(line, separator_, fileCells_);
            for (size_t column = 0; column < cells_.size(); ++column) {
                const int from = fileColumnOf_[column];
                // An empty cell still lies within the line, as the block requires of every cell.
                cells_[column] =
                    from < 0 ? line.substr(0, 0) : fileCells_[static_cast<size_t>(from)];
            }
        }
        return cells_;
    }

private:
    char separator_;
    const std::vector<int>& fileColumnOf_;
    std::vector<std::string_view> fileCells_;
    std::vector<std::string_view> cells_;
};

template <typename StoreRow>
void SplitLines(char* bytes, size_t size, int columns, const FileLayout& layout,
                StoreRow storeRow) {
    LineReader lines(bytes, size);
    LineCutter cutter(layout, columns);
    std::string_view line;
    while (lines.Next(line)) {
        storeRow(line, cutter.Cut(line));
    }
}

void SplitPiece(RowBlock& block, const Piece& piece, const FileLayout& layout) {
    int row = piece.firstRow;
    SplitLines(block.Bytes() + piece.begin, piece.end - piece.begin, block.Columns(), layout,
               [&](std::string_view, std::span<const std::string_view> cells) {
                   block.SetRow(row++, cells);
               });
    if (row != piece.firstRow + piece.rows) {
        throw std::logic_error("a piece of text held other lines than were counted");
    }
}

// The pieces without the bytes before the header, which are never part of a row.
void LeaveOutLinesBeforeHeader(std::vector<Piece>& cut, const FileLayout& layout) {
    const int skipped = layout.headerLine - 1;
    cut.front().begin = layout.headerStart;
    cut.front().rows -= skipped;
    for (size_t k = 1; k < cut.size(); ++k) {
        cut[k].firstRow -= skipped;
    }
}

}  // namespace

SourceText ReadSourceFile(const std::filesystem::path& fileName, SystemCalls& calls,
                          size_t markEvery) {
    LineCounter counter = CounterForTables(markEvery);
    std::optional<FileContainer> container;
    std::optional<ForeignEncoding> foreign;
    ByteBuffer bytes = ReadWholeFile(fileName, calls, [&](std::string_view read) {
        // Judged on the first bytes, as soon as they are there: an archive's bytes are no lines,
        // and a file refused for its encoding is read no further.
        if (!container) {
            if (read.size() < kContainerSignatureSize) {
                return true;
            }
            container = ContainerOf(read.substr(0, kContainerSignatureSize));
            foreign = *container == FileContainer::kText ? ForeignEncodingOf(read) : std::nullopt;
            if (foreign) {
                return false;
            }
        }
        return *container != FileContainer::kText || counter.Add(read);
    });
    const std::string_view read(bytes.Data(), bytes.Size());
    if (!container) {
        // Fewer bytes than a container's signature: text, if in an encoding the tables hold.
        container = FileContainer::kText;
        foreign = ForeignEncodingOf(read);
        (void)counter.Add(read);
    }
    if (foreign) {
        throw EncodingError(*foreign, fileName);
    }
    if (*container != FileContainer::kText) {
        const size_t size = bytes.Size();
        return SourceText{std::move(bytes), size, 0, markEvery, {}, *container};
    }
    return CheckedText(counter, std::move(bytes), fileName);
}

SourceText SourceTextOf(ByteBuffer bytes, const std::filesystem::path& fileName, size_t markEvery) {
    LineCounter counter = CounterForTables(markEvery);
    (void)counter.Add(std::string_view(bytes.Data(), bytes.Size()));
    return CheckedText(counter, std::move(bytes), fileName);
}

int PiecesFor(size_t textSize) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int worthIt =
        static_cast<int>(std::min<size_t>(textSize / kSmallestPiece + 1, kMostPieces));
    return std::min(cores, worthIt);
}

RowBlock SplitIntoRows(SourceText text, int columns, int pieces, const FileLayout& layout) {
    const int skipped = std::min(layout.headerLine - 1, text.lines);
    const int rows = text.lines - skipped;
    RowBlock block(std::move(text.bytes), columns, static_cast<size_t>(rows));
    if (text.size > RowBlock::kMaxBytesForSetRow) {
        // Beyond 4 GiB the block counts offsets per chunk of rows, which it makes as rows come.
        SplitLines(block.Bytes() + layout.headerStart, text.size - layout.headerStart, columns,
                   layout,
                   [&block](std::string_view line, std::span<const std::string_view> cells) {
                       block.AddRow(line, cells);
                   });
        return block;
    }
    block.AddRows(rows);
    std::vector<Piece> cut = CutIntoPieces(text, pieces);
    LeaveOutLinesBeforeHeader(cut, layout);
    // The last piece is split on this thread, the others alongside it.
    std::vector<std::unique_ptr<WorkerThread>> workers;
    for (size_t i = 0; i + 1 < cut.size(); ++i) {
        workers.push_back(std::make_unique<WorkerThread>(
            [&block, &layout, piece = cut[i]] { SplitPiece(block, piece, layout); }));
    }
    std::exception_ptr lastPieceFailure;
    try {
        SplitPiece(block, cut.back(), layout);
    } catch (...) {
        lastPieceFailure = std::current_exception();
    }
    // Waited for in the order of their lines, so a failure is the first piece's, as a walk from
    // the top would find it.
    for (const auto& worker : workers) {
        worker->Wait();
    }
    if (lastPieceFailure) {
        std::rethrow_exception(lastPieceFailure);
    }
    return block;
}

void PutRowsIntoTable(RowBlock rows, StringTable& table) {
    const int count = rows.Rows();
    table.ReplaceLeadingRows(std::move(rows));
    table.SetRowCount(count);
}

}  // namespace staffmerge
