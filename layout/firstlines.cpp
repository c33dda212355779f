#include "layout/firstlines.h"

#include <algorithm>

#include "texttools/fileformat.h"
#include "texttools/linereader.h"

namespace staffmerge {
namespace {

// Enough rows to tell a title line or a stray row from the file's shape, and far more bytes than
// a header and such rows of any directory tool hold.
constexpr size_t kFirstRows = 8;
constexpr size_t kMostBytes = 64 * 1024;

}  // namespace

std::vector<std::string> FirstLinesOf(std::string_view text, size_t start) {
    const std::string_view rest = text.substr(std::min(start, text.size()));
    std::string copy(rest.substr(0, kMostBytes));
    if (copy.size() < rest.size()) {
        // A row cut at the bound would show fields it does not have; a header so long is kept,
        // cut there.
        if (const size_t lastLineEnd = copy.rfind('\n'); lastLineEnd != std::string::npos) {
            copy.resize(lastLineEnd + 1);
        }
    }
    // Cut into lines by the rules the file's rows are read by.
    LineReader reader(copy.data(), copy.size());
    std::vector<std::string> lines;
    std::string_view line;
    while (lines.size() <= kFirstRows && reader.Next(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

void AddLineOfCells(std::vector<std::string>& lines, std::span<const std::string_view> cells) {
    if (lines.size() > kFirstRows) {
        return;
    }
    std::string line;
    for (size_t column = 0; column < cells.size(); ++column) {
        const std::string_view cell = cells[column];
        if (column > 0) {
            line += kSeparator;
        }
        static constexpr char kQuotedWhenHeld[] = {kSeparator, kQuote, '\0'};
        if (cell.find_first_of(kQuotedWhenHeld) == std::string_view::npos) {
            line += cell;
            continue;
        }
        line += kQuote;
        for (const char c : cell) {
            line += c;
            if (c == kQuote) {
                line += kQuote;
            }
        }
        line += kQuote;
    }
    size_t bytes = 0;
    for (const std::string& earlier : lines) {
        bytes += earlier.size() + 1;
    }
    if (lines.empty()) {
        line.resize(std::min(line.size(), kMostBytes));
    } else if (bytes + line.size() + 1 > kMostBytes) {
        return;
    }
    lines.push_back(std::move(line));
}

}  // namespace staffmerge
