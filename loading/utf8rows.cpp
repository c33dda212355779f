#include "loading/utf8rows.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "errors/error.h"
#include "loading/tableloader.h"
#include "texts/translated.h"
#include "texttools/textencoding.h"
#include "threads/workerthread.h"

namespace staffmerge {
namespace {

void ConvertNames(HeaderColumn& column) {
    column.name = Utf8OfFileText(column.name);
}

}  // namespace

void ConvertToUtf8(RowBlock& rows, FileLayout& layout, const std::filesystem::path& fileName) {
    // A cell in UTF-8 reads the same by the grids' rule, so only the others are converted, into
    // room beside the block's own bytes sized by a first pass; the file's bytes are not copied.
    // Both passes go over the rows in pieces alongside each other, each piece's texts in a
    // stretch of the room of their own.
    struct Piece {
        int firstRow;
        int endRow;
        size_t room = 0;
        bool anyNotUtf8 = false;
        size_t start = 0;  // where the piece's texts lie in the room
    };
    const int count = std::max(1, std::min(PiecesFor(rows.ByteCount()), rows.Rows()));
    std::vector<Piece> pieces;
    for (int k = 0; k < count; ++k) {
        pieces.push_back(Piece{static_cast<int>(int64_t{rows.Rows()} * k / count),
                               static_cast<int>(int64_t{rows.Rows()} * (k + 1) / count)});
    }
    const auto eachCellNotUtf8 = [&rows](const Piece& piece, const auto& take) {
        for (int row = piece.firstRow; row < piece.endRow; ++row) {
            for (int column = 0; column < rows.Columns(); ++column) {
                const std::string_view cell = rows.Cell(column, row);
                if (!IsValidUtf8(cell)) {
                    take(column, row, cell);
                }
            }
        }
    };
    const auto inPieces = [&pieces](const auto& work) {
        std::vector<std::unique_ptr<WorkerThread>> workers;
        for (size_t k = 0; k + 1 < pieces.size(); ++k) {
            workers.push_back(
                std::make_unique<WorkerThread>([&work, &pieces, k] { work(pieces[k]); }));
        }
        work(pieces.back());
        for (const auto& worker : workers) {
            worker->Wait();
        }
    };
    inPieces([&eachCellNotUtf8](Piece& piece) {
        eachCellNotUtf8(piece, [&piece](int, int, std::string_view cell) {
            piece.room += Utf8SizeOfAnsi(cell);
            piece.anyNotUtf8 = true;
        });
    });
    size_t room = 0;
    bool anyNotUtf8 = false;
    for (const Piece& piece : pieces) {
        room += piece.room;
        anyNotUtf8 = anyNotUtf8 || piece.anyNotUtf8;
    }
    if (!anyNotUtf8) {
        return;
    }
    if (rows.ByteCount() > RowBlock::kMaxBytesForSetRow ||
        room > RowBlock::kMaxBytesForSetRow - rows.ByteCount()) {
        throw Error(fileName, WithArguments(Translated("Loading",
                                                       "Datei zu groß für UTF-8: "
                                                       "höchstens %1 Bytes"),
                                            {std::to_string(RowBlock::kMaxBytesForSetRow)}));
    }
    rows.MakeRoomForReplacements(room);
    char* const converted = rows.ReplacementBytes();
    for (size_t k = 1; k < pieces.size(); ++k) {
        pieces[k].start = pieces[k - 1].start + pieces[k - 1].room;
    }
    inPieces([&eachCellNotUtf8, &rows, converted](Piece& piece) {
        size_t at = piece.start;
        eachCellNotUtf8(piece, [&](int column, int row, std::string_view cell) {
            const size_t length =
                static_cast<size_t>(WriteAnsiAsUtf8(cell, converted + at) - (converted + at));
            rows.ReplaceCell(column, row, at, length);
            at += length;
        });
    });
    for (std::string& name : layout.headerNames) {
        name = Utf8OfFileText(name);
    }
    for (RoleColumn& found : layout.roles) {
        ConvertNames(found.taken);
        std::for_each(found.others.begin(), found.others.end(), ConvertNames);
    }
    std::for_each(layout.nameParts.begin(), layout.nameParts.end(), ConvertNames);
    layout.convertedToUtf8 = true;
    // Windows reads such bytes in the system's ANSI code page, which is not Windows-1252
    // everywhere: the remark names the rule the bytes were read by.
#if defined(_WIN32)
    layout.remarks.push_back(
        Translated("Loading",
                   "kein UTF-8: in der ANSI-Codepage des Systems gelesen und in UTF-8 "
                   "umgewandelt, wie die Arbeitsmappe der anderen Eingabe"));
#else
    layout.remarks.push_back(
        Translated("Loading",
                   "kein UTF-8: als Windows-1252 gelesen und in UTF-8 umgewandelt, wie die "
                   "Arbeitsmappe der anderen Eingabe"));
#endif
}

}  // namespace staffmerge
