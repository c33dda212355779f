#include "layout/linesofonefield.h"

#include <array>
#include <string_view>
#include <utility>

#include "texts/translated.h"
#include "texttools/csvreader.h"
#include "texttools/fileformat.h"
#include "texttools/nextfield.h"

namespace staffmerge {
namespace {

// The fields a line of the fixed layout is cut into at ';', as the table loader cuts it: a quoted
// field keeps the separators inside it, and a separator that ends the line opens one more field,
// an empty one.
size_t FieldCountAtSemicolons(std::string_view line) {
    constexpr char separator = kSeparator;
    size_t count = 0;
    std::string_view field;
    while (!line.empty()) {
        const std::string_view before = line;
        NextField(line, separator, field);
        ++count;
        if (line.empty() && before.back() == separator &&
            field.data() + field.size() < before.data() + before.size()) {
            ++count;
        }
    }
    return count;
}

// The fields a line is cut into at another separator, as a file cut at it is read.
size_t FieldCountAt(const std::string& line, char separator) {
    std::string copy = line;
    CsvReader reader(copy.data(), copy.size(), separator, 0);
    return reader.Next() ? reader.FieldCount() : 0;
}

bool IsBlank(std::string_view line) {
    for (const char c : line) {
        if (static_cast<unsigned char>(c) > ' ') {
            return false;
        }
    }
    return true;
}

// Letters, digits and blanks make up values; ';' is the separator already tried, and a quote
// opens a field. Bytes beyond ASCII are letters of some code page.
bool MaySeparate(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
        return true;
    }
    const bool letterOrDigit = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                               (byte >= '0' && byte <= '9');
    return byte > ' ' && byte < 0x7F && !letterOrDigit && c != kSeparator && c != kQuote;
}

}  // namespace

char SeparatorOfLinesOfOneField(std::span<const std::string> lines) {
    if (lines.empty() || FieldCountAtSemicolons(lines.front()) != 1) {
        return 0;
    }
    for (const std::string& row : lines.subspan(1)) {
        if (!IsBlank(row) && FieldCountAtSemicolons(row) != 1) {
            return 0;
        }
    }
    const std::string& header = lines.front();
    char found = 0;
    size_t mostFields = 1;
    std::array<bool, 256> tried{};
    for (const char candidate : header) {
        // Each byte once, in the order the header first has them.
        if (!MaySeparate(candidate) ||
            std::exchange(tried[static_cast<unsigned char>(candidate)], true)) {
            continue;
        }
        const size_t fields = FieldCountAt(header, candidate);
        if (fields <= mostFields) {
            continue;
        }
        bool everyRow = true;
        for (const std::string& row : lines.subspan(1)) {
            everyRow = everyRow && (IsBlank(row) || FieldCountAt(row, candidate) == fields);
        }
        if (everyRow) {
            found = candidate;
            mostFields = fields;
        }
    }
    return found;
}

std::optional<std::string> RemarkOnLinesOfOneField(std::span<const std::string> lines) {
    // Which byte it seems to be, and what helps, is said when the merge finds nobody: the line
    // that says why (WhyNobodyMerged) names them.
    if (SeparatorOfLinesOfOneField(lines) == 0) {
        return std::nullopt;
    }
    return Translated("Layout", "Jede Zeile hat, an ';' getrennt, nur ein Feld");
}

}  // namespace staffmerge
