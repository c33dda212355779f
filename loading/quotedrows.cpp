#include "loading/quotedrows.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "errors/error.h"
#include "layout/columns.h"
#include "texts/translated.h"
#include "texttools/csvreader.h"
#include "texttools/fileformat.h"

namespace staffmerge {
namespace {

std::string ColumnOfHeader(const FileLayout& layout, int column) {
    const auto at = static_cast<size_t>(column);
    return DescribedColumn(
        HeaderColumn{column, at < layout.headerNames.size() ? layout.headerNames[at] : ""});
}

void RemarkOnColumns(const CsvReader& reader, FileLayout& layout) {
    for (const CsvColumnNote& note : reader.LineBreakColumns()) {
        layout.remarks.push_back(LineBreaksRemark(layout, note.column));
    }
    for (const CsvColumnNote& note : reader.StrayQuoteColumns()) {
        const std::string line = std::to_string(layout.headerLine + note.firstLine);
        const std::string column = ColumnOfHeader(layout, note.column);
        layout.remarks.push_back(
            note.count == 1
                ? WithArguments(Translated("Loading",
                                           "Zeile %1: ein Anführungszeichen in %2 schließt "
                                           "kein Feld, es gilt als Zeichen"),
                                {line, column})
                : WithArguments(Translated("Loading",
                                           "Zeile %1 und %3 weitere: ein Anführungszeichen in "
                                           "%2 schließt kein Feld, es gilt als Zeichen"),
                                {line, column, std::to_string(note.count - 1)}));
    }
}

// Writes the name made of its parts (the given name, the middle name, the surname, joined by one
// blank, an empty part left out) into the block's bytes at `at`, after the file's own, and returns
// it.
std::string_view ComposedName(std::span<const std::string_view> fields,
                              const std::vector<HeaderColumn>& parts, char*& at) {
    char* const begin = at;
    for (const HeaderColumn& part : parts) {
        const auto column = static_cast<size_t>(part.column);
        const std::string_view value = column < fields.size() ? fields[column] : "";
        if (value.empty()) {
            continue;
        }
        if (at != begin) {
            *at++ = ' ';
        }
        at = std::copy(value.begin(), value.end(), at);
    }
    return std::string_view(begin, static_cast<size_t>(at - begin));
}

}  // namespace

// Files are written with ';' between fields and quotes that are never escaped: a field that
// holds a quote followed by ';' would end there when the file is read back, and the line would
// have a field too many. A file read as its tool wrote it may hold one (a doubled quote before a
// ';' in a quoted value, or a quote before a ';' in a field cut at tabs or commas). It is refused
// at Read, before anything is written, rather than written into a broken line.
void RefuseCellsTheWrittenFilesCannotHold(std::span<const std::string_view> cells, int line,
                                          const std::filesystem::path& fileName) {
    static constexpr char kQuoteThenSeparator[] = {kQuote, kSeparator, '\0'};
    for (const std::string_view cell : cells) {
        if (cell.find(kQuoteThenSeparator) != std::string_view::npos) {
            throw Error(fileName,
                        WithArguments(Translated("Loading",
                                                 "Zeile %1: ein Feld enthält %2, das "
                                                 "sich im Ergebnis nicht schreiben lässt"),
                                      {std::to_string(line), kQuoteThenSeparator}));
        }
    }
}

std::string LineBreaksRemark(const FileLayout& layout, int column) {
    return WithArguments(Translated("Loading", "Zeilenumbrüche in %1 als Leerzeichen gelesen"),
                         {ColumnOfHeader(layout, column)});
}

RowBlock ReadQuotedRows(SourceText text, int columns, FileLayout& layout,
                        const std::filesystem::path& fileName) {
    const std::vector<int>& fileColumnOf = layout.fileColumnOf;
    size_t kept =
        fileColumnOf.empty()
            ? static_cast<size_t>(columns)
            : static_cast<size_t>(
                  std::max(*std::max_element(fileColumnOf.begin(), fileColumnOf.end()), 0) + 1);
    for (const HeaderColumn& part : layout.nameParts) {
        kept = std::max(kept, static_cast<size_t>(part.column) + 1);
    }
    const size_t start = std::min(layout.headerStart, text.size);
    const int skipped = std::min(layout.headerLine - 1, text.lines);
    // A name made of its parts is written after the file's bytes: no longer than the record's
    // parts and the blanks between them.
    const size_t composedAt = text.bytes.Size();
    if (!layout.nameParts.empty()) {
        text.bytes.Reserve(composedAt + text.size + 2 * static_cast<size_t>(text.lines) + 2);
    }
    RowBlock block(std::move(text.bytes), columns, static_cast<size_t>(text.lines - skipped));
    char* composed = block.Bytes() + composedAt;
    CsvReader reader(block.Bytes() + start, text.size - start, layout.separator, kept);
    std::vector<std::string_view> cells(static_cast<size_t>(columns));
    int row = 0;
    int linesFurther = 0;  // how much further down than one line a row this row starts
    while (reader.Next()) {
        const std::span<const std::string_view> fields = reader.Fields();
        const std::string_view none = reader.Record().substr(0, 0);
        for (size_t column = 0; column < cells.size(); ++column) {
            const int from = fileColumnOf.empty() ? static_cast<int>(column) : fileColumnOf[column];
            // An empty cell still lies within the record, as the block requires of every cell.
            cells[column] = from >= 0 && static_cast<size_t>(from) < fields.size()
                                ? fields[static_cast<size_t>(from)]
                                : none;
        }
        std::string_view record = reader.Record();
        if (!layout.nameParts.empty()) {
            cells[columns::kName] = ComposedName(fields, layout.nameParts, composed);
            // The block keeps a row's cells by where its record starts.
            record = std::string_view(record.data(), static_cast<size_t>(composed - record.data()));
        }
        const int line = layout.headerLine + reader.FirstLine();
        RefuseCellsTheWrittenFilesCannotHold(cells, line, fileName);
        if (record.size() > RowBlock::kMaxLineLength) {
            throw Error(fileName,
                        WithArguments(Translated("Loading", "Zeile zu lang: höchstens %1 Bytes"),
                                      {std::to_string(RowBlock::kMaxLineLength)}));
        }
        if (reader.FirstLine() - row != linesFurther) {
            linesFurther = reader.FirstLine() - row;
            layout.lines.RowStartsOn(row, line);
        }
        block.AddRow(record, cells);
        ++row;
    }
    RemarkOnColumns(reader, layout);
    return block;
}

}  // namespace staffmerge
