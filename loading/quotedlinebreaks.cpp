#include "loading/quotedlinebreaks.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "texttools/fileformat.h"

namespace staffmerge {
namespace {

// A value runs over this many lines at most: an address, a note, a dictionary written as
// "{", "}". A quote still open after them is a stray one, and blanking its file's line ends would
// run rows together.
constexpr int kMostLinesOfAValue = 16;

// Where a line ends: the '\n', or `size`.
size_t LineEnd(const char* bytes, size_t from, size_t size) {
    const void* found = std::memchr(bytes + from, '\n', size - from);
    return found == nullptr ? size : static_cast<size_t>(static_cast<const char*>(found) - bytes);
}

// A line's text as it is cut into fields: without its line end and without any other CR, which
// the line rules drop too. A copy, made only for a line with an odd number of quotes and the few
// lines below it that may close its field.
std::string LineAt(const char* bytes, size_t start, size_t end) {
    std::string line(bytes + start, end - start);
    std::erase(line, '\r');
    return line;
}

// Whether the line starting at `start` is the end-of-file mark's, after which nothing is read.
bool EndOfFileAt(const char* bytes, size_t start, size_t size) {
    return start >= size || bytes[start] == kEndOfFileMark;
}

bool Blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Where a quoted field that opens at `from` (after its quote) closes in `line`, as fields are cut:
// at a quote directly before the separator, or at a quote with only blanks after it to the line's
// end; nothing when it does not close in this line.
std::optional<size_t> ClosingOf(std::string_view line, size_t from, char separator) {
    for (size_t at = line.find(kQuote, from); at != std::string_view::npos;
         at = line.find(kQuote, at + 1)) {
        const size_t next = at + 1;
        if (next < line.size() && line[next] == separator) {
            return next;
        }
        if (std::all_of(line.begin() + static_cast<std::ptrdiff_t>(next), line.end(), Blank)) {
            return line.size();
        }
    }
    return std::nullopt;
}

// Cuts `line` from `at` on, field `column` starting there. Returns the column of a quoted field
// left open at the line's end, or nothing when every field closes.
std::optional<int> OpenFieldAtEnd(std::string_view line, size_t at, int column, char separator) {
    while (true) {
        if (at < line.size() && line[at] == kQuote) {
            const std::optional<size_t> closed = ClosingOf(line, at + 1, separator);
            if (!closed) {
                return column;
            }
            at = *closed;
        } else {
            at = std::min(line.find(separator, at), line.size());
        }
        if (at >= line.size()) {
            return std::nullopt;
        }
        ++at;  // the separator
        ++column;
    }
}

}  // namespace

std::vector<int> BlankLineBreaksInQuotedFields(char* bytes, size_t begin, size_t size,
                                               char separator) {
    std::set<int> columns;
    size_t start = begin;
    // A record just made one line is cut again whatever its quotes: its first value's quotes may
    // pair with the opening quote of a second one.
    bool joined = false;
    while (!EndOfFileAt(bytes, start, size)) {
        const size_t end = LineEnd(bytes, start, size);
        // The tools that write such values double every quote inside a field, so a line whose
        // fields all close holds an even number of quotes: only the others are cut into fields,
        // and the rest are passed over at the speed of a count.
        if (!std::exchange(joined, false) &&
            std::count(bytes + start, bytes + end, kQuote) % 2 == 0) {
            start = end + 1;
            continue;
        }
        const std::optional<int> open = OpenFieldAtEnd(LineAt(bytes, start, end), 0, 0, separator);
        if (!open) {
            start = end + 1;
            continue;
        }
        // Look for the quote that closes the field in the lines below, the line ends before it
        // to be blanked.
        std::vector<size_t> breaks = {end};
        bool closed = false;
        for (size_t next = end + 1; !closed &&
                                    static_cast<int>(breaks.size()) <= kMostLinesOfAValue &&
                                    !EndOfFileAt(bytes, next, size);) {
            const size_t nextEnd = LineEnd(bytes, next, size);
            closed = ClosingOf(LineAt(bytes, next, nextEnd), 0, separator).has_value();
            if (!closed) {
                breaks.push_back(nextEnd);
                next = nextEnd + 1;
            }
        }
        if (!closed) {
            // Not closed within reach: a stray quote, and the line is left as it is.
            start = end + 1;
            continue;
        }
        for (const size_t lineBreak : breaks) {
            bytes[lineBreak] = ' ';
            if (lineBreak > start && bytes[lineBreak - 1] == '\r') {
                bytes[lineBreak - 1] = ' ';
            }
        }
        columns.insert(*open);
        joined = true;
        // The record is one line now, and is looked at again from its start: a later field of it
        // may run over a line end too.
    }
    return {columns.begin(), columns.end()};
}

}  // namespace staffmerge
