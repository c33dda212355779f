#include "layout/firstlines.h"

#include <algorithm>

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

}  // namespace staffmerge
