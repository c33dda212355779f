#include "texttools/linereader.h"

#include <algorithm>
#include <cstring>

namespace staffmerge {
namespace {

constexpr char kEndOfFileMark = '\x1a';

}  // namespace

bool LineReader::Next(std::string_view& line) {
    if (at_ >= end_ || *at_ == kEndOfFileMark) {
        at_ = end_;
        return false;
    }
    char* const begin = at_;
    char* lineEnd = static_cast<char*>(std::memchr(begin, '\n', static_cast<size_t>(end_ - begin)));
    if (lineEnd == nullptr) {
        lineEnd = end_;
        at_ = end_;
    } else {
        at_ = lineEnd + 1;
    }
    // The CR of a CR LF ends the line and a lone CR is dropped: either way no CR stays. The usual
    // one, last before the LF, is simply left out; only a CR inside the line moves bytes.
    if (lineEnd != begin && lineEnd[-1] == '\r') {
        --lineEnd;
    }
    if (void* cr = std::memchr(begin, '\r', static_cast<size_t>(lineEnd - begin))) {
        lineEnd = std::remove(static_cast<char*>(cr), lineEnd, '\r');
    }
    line = std::string_view(begin, static_cast<size_t>(lineEnd - begin));
    return true;
}

size_t LineCountUpperBound(std::string_view bytes) {
    size_t count = 0;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        const void* hit = std::memchr(at, '\n', static_cast<size_t>(end - at));
        ++count;
        if (hit == nullptr) {
            break;
        }
        at = static_cast<const char*>(hit) + 1;
    }
    return count;
}

}  // namespace staffmerge
