#pragma once

#include <cstddef>
#include <string_view>

namespace staffmerge {

// Walks the lines of a file's bytes. A line ends at LF or CR LF; any other CR is dropped from the
// line's text; a Ctrl-Z as the first byte of a line ends the file; the last line needs no line
// end, and a final line end starts no further line. Dropping CRs compacts the line in the
// caller's buffer, so the lines it hands out are views into those bytes.
class LineReader {
public:
    LineReader(char* bytes, size_t size) : at_(bytes), end_(bytes + size) {}

    // The next line, or false at the end of the file.
    [[nodiscard]] bool Next(std::string_view& line);

private:
    char* at_;
    char* end_;
};

// At least as many as the lines LineReader will hand out for these bytes (more when a Ctrl-Z ends
// them early), counted quickly so a caller can size its storage once.
[[nodiscard]] size_t LineCountUpperBound(std::string_view bytes);

}  // namespace staffmerge
