#include "loading/utf8rows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "errors/error.h"
#include "memory/podarray.h"
#include "texts/translated.h"
#include "texttools/textencoding.h"

namespace staffmerge {
namespace {

bool AllUtf8(const RowBlock& rows) {
    for (int row = 0; row < rows.Rows(); ++row) {
        for (int column = 0; column < rows.Columns(); ++column) {
            if (!IsValidUtf8(rows.Cell(column, row))) {
                return false;
            }
        }
    }
    return true;
}

void ConvertNames(HeaderColumn& column) {
    column.name = Utf8OfFileText(column.name);
}

}  // namespace

void ConvertToUtf8(RowBlock& rows, FileLayout& layout, const std::filesystem::path& fileName) {
    if (AllUtf8(rows)) {
        return;
    }
    const auto columns = static_cast<size_t>(rows.Columns());
    ByteBuffer bytes;
    PodArray<RowBlock::CellSpan> spans;
    spans.Resize(static_cast<size_t>(rows.Rows()) * columns);
    for (int row = 0; row < rows.Rows(); ++row) {
        for (size_t column = 0; column < columns; ++column) {
            const std::string utf8 = Utf8OfFileText(rows.Cell(static_cast<int>(column), row));
            const size_t at = bytes.Size();
            if (at + utf8.size() > RowBlock::kMaxBytesForSetRow) {
                throw Error(fileName,
                            WithArguments(Translated("Loading",
                                                     "Datei zu groß für UTF-8: "
                                                     "höchstens %1 Bytes"),
                                          {std::to_string(RowBlock::kMaxBytesForSetRow)}));
            }
            if (at + utf8.size() > bytes.Capacity()) {
                bytes.Reserve(std::max(at + utf8.size(), 2 * bytes.Capacity() + 4096));
            }
            bytes.SetSize(at + utf8.size());
            std::memcpy(bytes.Data() + at, utf8.data(), utf8.size());
            spans.Set(static_cast<size_t>(row) * columns + column,
                      RowBlock::CellSpan{static_cast<uint32_t>(utf8.empty() ? 0 : at),
                                         static_cast<uint32_t>(utf8.size())});
        }
    }
    rows = RowBlock(std::move(bytes), rows.Columns(), std::move(spans));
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
