#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "texttools/fileformat.h"
#include "texttools/widescan.h"

namespace staffmerge {

// Walks the lines of a file's bytes. A line ends at LF or CR LF; any other CR is dropped from the
// line's text; a Ctrl-Z as the first byte of a line ends the file; the last line needs no line
// end, and a final line end starts no further line. Dropping CRs compacts the line in the
// caller's buffer, so the lines it hands out are views into those bytes. It reads no byte outside
// the ones it was given, so readers on neighbouring pieces of one buffer do not meet.
template <typename Scan>
class BasicLineReader {
public:
    BasicLineReader(char* bytes, size_t size) : floor_(bytes), at_(bytes), end_(bytes + size) {}

    // The next line, or false at the end of the file.
    [[nodiscard]] bool Next(std::string_view& line) {
        if (at_ >= end_ || *at_ == kEndOfFileMark) {
            at_ = end_;
            return false;
        }
        char* const begin = at_;
        char* lineEnd = begin + (Scan::FindLineBreak(floor_, begin, end_) - begin);
        if (lineEnd == end_) {
            at_ = end_;
        } else if (*lineEnd == '\n') {
            at_ = lineEnd + 1;
        } else if (lineEnd + 1 < end_ && lineEnd[1] == '\n') {
            at_ = lineEnd + 2;  // the usual CR LF: the CR is simply left out
        } else {
            // A lone CR: the line runs on to its LF, and every CR before that is dropped.
            char* const lf = begin + (Scan::FindByte(floor_, lineEnd, end_, '\n') - begin);
            at_ = lf == end_ ? end_ : lf + 1;
            lineEnd = std::remove(lineEnd, lf, '\r');
        }
        line = std::string_view(begin, static_cast<size_t>(lineEnd - begin));
        return true;
    }

private:
    const char* floor_;
    char* at_;
    char* end_;
};

using LineReader = BasicLineReader<scan::Best>;

}  // namespace staffmerge
