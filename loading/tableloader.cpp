#include "loading/tableloader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "errors/encodingerror.h"
#include "errors/error.h"
#include "fileio/filereader.h"
#include "loading/workerthread.h"
#include "texttools/fileformat.h"
#include "texttools/linecounter.h"
#include "texttools/linereader.h"
#include "texttools/nextfield.h"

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
                        "Zu viele Zeilen: höchstens " + std::to_string(StringTable::kMaxRows));
        case LineCounter::Limit::kLineLength:
            throw Error(fileName, "Zeile zu lang: höchstens " +
                                      std::to_string(RowBlock::kMaxLineLength) + " Bytes");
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

template <typename StoreRow>
void SplitLines(char* bytes, size_t size, int columns, StoreRow storeRow) {
    LineReader lines(bytes, size);
    std::vector<std::string_view> cells(static_cast<size_t>(columns));
    std::string_view line;
    while (lines.Next(line)) {
        // Every column is cut, so a short line leaves empty cells and surplus fields are ignored.
        SplitFields(line, kSeparator, cells);
        storeRow(line, cells);
    }
}

void SplitPiece(RowBlock& block, const Piece& piece) {
    int row = piece.firstRow;
    SplitLines(block.Bytes() + piece.begin, piece.end - piece.begin, block.Columns(),
               [&](std::string_view, std::span<const std::string_view> cells) {
                   block.SetRow(row++, cells);
               });
    if (row != piece.firstRow + piece.rows) {
        throw std::logic_error("a piece of text held other lines than were counted");
    }
}

}  // namespace

SourceText ReadSourceFile(const std::filesystem::path& fileName, SystemCalls& calls,
                          size_t markEvery) {
    LineCounter counter = CounterForTables(markEvery);
    std::optional<ForeignEncoding> foreign;
    bool markSeen = false;
    ByteBuffer bytes = ReadWholeFile(fileName, calls, [&](std::string_view read) {
        // Judged on the first two bytes, as soon as they are there: a file refused for its
        // encoding is read no further.
        if (!markSeen && read.size() >= 2) {
            markSeen = true;
            foreign = ForeignEncodingOf(read);
            if (foreign) {
                return false;
            }
        }
        return counter.Add(read);
    });
    if (foreign) {
        throw EncodingError(*foreign, fileName);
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

RowBlock SplitIntoRows(SourceText text, int columns, int pieces) {
    RowBlock block(std::move(text.bytes), columns, static_cast<size_t>(text.lines));
    if (text.size > RowBlock::kMaxBytesForSetRow) {
        // Beyond 4 GiB the block counts offsets per chunk of rows, which it makes as rows come.
        SplitLines(block.Bytes(), text.size, columns,
                   [&block](std::string_view line, std::span<const std::string_view> cells) {
                       block.AddRow(line, cells);
                   });
        return block;
    }
    block.AddRows(text.lines);
    const std::vector<Piece> cut = CutIntoPieces(text, pieces);
    // The last piece is split on this thread, the others alongside it.
    std::vector<std::unique_ptr<WorkerThread>> workers;
    for (size_t i = 0; i + 1 < cut.size(); ++i) {
        workers.push_back(
            std::make_unique<WorkerThread>([&block, piece = cut[i]] { SplitPiece(block, piece); }));
    }
    SplitPiece(block, cut.back());
    for (const auto& worker : workers) {
        worker->Wait();
    }
    return block;
}

void PutRowsIntoTable(RowBlock rows, StringTable& table) {
    const int count = rows.Rows();
    table.ReplaceLeadingRows(std::move(rows));
    table.SetRowCount(count);
}

}  // namespace staffmerge
