#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "fileio/systemcalls.h"
#include "layout/filelayout.h"
#include "memory/bytebuffer.h"
#include "tablestore/rowblock.h"
#include "tablestore/stringtable.h"
#include "workbook/workbook.h"

namespace staffmerge {

// A source file's bytes with its lines counted: the text is the first `size` bytes (a Ctrl-Z that
// starts a line ends it) and holds `lines` lines, line k * markEvery starting at marks[k].
// A file that its first bytes show to be an archive or a compound file holds no lines: its bytes
// are all of it (`size`), and `lines` is 0.
struct SourceText {
    ByteBuffer bytes;
    size_t size = 0;
    int lines = 0;
    size_t markEvery = 1;
    std::vector<size_t> marks;
    FileContainer container = FileContainer::kText;
};

// Lines between the marks that SplitIntoRows may cut a text at.
inline constexpr size_t kLinesPerMark = size_t{1} << 14;

// Reads the file and, once its first bytes show it to be text (ContainerOf), counts its lines while
// reading. More lines than a table holds, or a line
// beyond 4 GiB, are an Error naming `fileName`, raised as soon as the bytes read show it: better
// refused than silently cut short, and without reading the rest of a file that is far too large.
// A file that starts with a UTF-16 byte-order mark is an EncodingError, raised after its first two
// bytes: loaded, it would merge nobody.
[[nodiscard]] SourceText ReadSourceFile(const std::filesystem::path& fileName,
                                        SystemCalls& calls = RealSystemCalls(),
                                        size_t markEvery = kLinesPerMark);

// The same for bytes already in memory, read as text whatever they start with, without the check
// of their encoding.
[[nodiscard]] SourceText SourceTextOf(ByteBuffer bytes, const std::filesystem::path& fileName,
                                      size_t markEvery = kLinesPerMark);

// How many pieces a text of this size is best split in: one per processor core, none smaller
// than a few megabytes, whose cutting would cost more than it gains.
[[nodiscard]] int PiecesFor(size_t textSize);

// Cuts the text's lines into `columns` fields each with NextField, one row a line, as `layout`
// says: its separator, the lines before its header left out, each column from the file's column
// it names. The text is cut into up to `pieces` pieces at marked line starts, each split on a
// thread of its own; the rows are the same for any number of pieces.
[[nodiscard]] RowBlock SplitIntoRows(SourceText text, int columns, int pieces,
                                     const FileLayout& layout = {});

// Puts the rows into rows 0, 1, ... of the table and sets its row count to their number. The
// table changes only here, once its file has been read and split whole: a failure before this
// leaves it as it was.
void PutRowsIntoTable(RowBlock rows, StringTable& table);

}  // namespace staffmerge
