#include "loading/utf8rows.h"

#include <algorithm>
#include <string>
#include <utility>

#include "errors/error.h"
#include "texts/translated.h"
#include "texttools/textencoding.h"

namespace staffmerge {
namespace {

void ConvertNames(HeaderColumn& column) {
    column.name = Utf8OfFileText(column.name);
}

}  // namespace

void ConvertToUtf8(RowBlock& rows, FileLayout& layout, const std::filesystem::path& fileName) {
    // A cell in UTF-8 reads the same by the grids' rule, so only the others are converted, into
    // room beside the block's own bytes sized by a first pass; the file's bytes are not copied.
    const auto eachCellNotUtf8 = [&rows](const auto& take) {
        for (int row = 0; row < rows.Rows(); ++row) {
            for (int column = 0; column < rows.Columns(); ++column) {
                const std::string_view cell = rows.Cell(column, row);
                if (!IsValidUtf8(cell)) {
                    take(column, row, cell);
                }
            }
        }
    };
    size_t room = 0;
    bool anyNotUtf8 = false;
    eachCellNotUtf8([&](int, int, std::string_view cell) {
        room += Utf8SizeOfAnsi(cell);
        anyNotUtf8 = true;
    });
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
    size_t at = 0;
    eachCellNotUtf8([&](int column, int row, std::string_view cell) {
        const size_t length =
            static_cast<size_t>(WriteAnsiAsUtf8(cell, converted + at) - (converted + at));
        rows.ReplaceCell(column, row, at, length);
        at += length;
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
