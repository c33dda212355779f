#include "layout/firstlines.h"

#include <algorithm>

#include "texttools/fileformat.h"

namespace staffmerge {
namespace {

// Enough rows to tell a title line or a stray row from the file's shape, and far more bytes than
// a header and such rows of any directory tool hold.
constexpr size_t kFirstRows = 8;
constexpr size_t kMostBytes = 64 * 1024;

}  // namespace

std::vector<std::string> FirstLinesOf(std::string_view text, size_t start) {
    std::vector<std::string> lines;
    std::string_view rest = text.substr(std::min(start, text.size()));
    size_t looked = 0;
    while (!rest.empty() && lines.size() <= kFirstRows && rest.front() != kEndOfFileMark) {
        const std::string_view within = rest.substr(0, kMostBytes - looked);
        size_t lineEnd = within.find('\n');
        if (lineEnd == std::string_view::npos) {
            if (within.size() < rest.size()) {
                // A row cut at the bound would show fields it does not have.
                if (lines.empty()) {
                    lines.emplace_back(within);
                }
                break;
            }
            lineEnd = rest.size();
        }
        std::string_view line = rest.substr(0, lineEnd);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        looked += std::min(lineEnd + 1, rest.size());
        rest.remove_prefix(std::min(lineEnd + 1, rest.size()));
    }
    return lines;
}

}  // namespace staffmerge
