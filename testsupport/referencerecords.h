#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace staffmerge::testsupport {

// The rule that makes a record written over several lines one line again, written out plainly on
// a copy, one line after the other, sharing nothing with the program's pass: the independent
// answer for files read by their column names.

// A line's text as fields are cut from it: every CR dropped.
inline std::string ReferenceLineText(const std::string& bytes, size_t start, size_t end) {
    std::string line = bytes.substr(start, end - start);
    std::erase(line, '\r');
    return line;
}

inline std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
        text.pop_back();
    }
    return text;
}

// Whether the last field of `line`, cut as fields are cut, is a quoted one the line leaves open.
inline bool ReferenceEndsInsideQuotes(std::string line, char separator) {
    while (!line.empty()) {
        if (line.front() != '"') {
            const size_t end = line.find(separator);
            if (end == std::string::npos) {
                return false;
            }
            line = line.substr(end + 1);
            continue;
        }
        const std::string text = line.substr(1);
        const size_t end = text.find(std::string{'"', separator});
        if (end == std::string::npos) {
            const std::string value = WithoutTrailingBlanks(text);
            return value.empty() || value.back() != '"';
        }
        line = text.substr(end + 2);
    }
    return false;
}

// Whether a quote in `line` closes a field left open above it.
inline bool ReferenceClosesQuotedField(const std::string& line, char separator) {
    const std::string value = WithoutTrailingBlanks(line);
    return line.find(std::string{'"', separator}) != std::string::npos ||
           (!value.empty() && value.back() == '"');
}

// `bytes` with the line breaks inside quoted fields blanked, from `begin` on: a line with an odd
// number of quotes (or a record just joined) whose last field is left open is joined with the
// lines below it up to the one that closes it, within 16 lines and before the end-of-file mark;
// each LF so joined, and the CR before it, becomes a blank.
inline std::string ReferenceBlankQuotedLineBreaks(std::string bytes, size_t begin, char separator) {
    constexpr size_t kMostLines = 16;
    const auto endOfLine = [&](size_t start) {
        return std::min(bytes.find('\n', start), bytes.size());
    };
    const auto endOfFile = [&](size_t start) {
        return start >= bytes.size() || bytes[start] == '\x1a';
    };
    bool joined = false;
    size_t start = begin;
    while (!endOfFile(start)) {
        const size_t end = endOfLine(start);
        const std::string line = ReferenceLineText(bytes, start, end);
        const bool oddQuotes = std::count(line.begin(), line.end(), '"') % 2 == 1;
        const bool candidate = joined || oddQuotes;
        joined = false;
        if (!candidate || !ReferenceEndsInsideQuotes(line, separator)) {
            start = end + 1;
            continue;
        }
        std::vector<size_t> breaks = {end};
        bool closed = false;
        size_t next = end + 1;
        while (!closed && breaks.size() <= kMostLines && !endOfFile(next)) {
            const size_t nextEnd = endOfLine(next);
            closed = ReferenceClosesQuotedField(ReferenceLineText(bytes, next, nextEnd), separator);
            if (!closed) {
                breaks.push_back(nextEnd);
                next = nextEnd + 1;
            }
        }
        if (!closed) {
            start = end + 1;
            continue;
        }
        for (const size_t lineBreak : breaks) {
            bytes[lineBreak] = ' ';
            if (lineBreak > start && bytes[lineBreak - 1] == '\r') {
                bytes[lineBreak - 1] = ' ';
            }
        }
        joined = true;
    }
    return bytes;
}

}  // namespace staffmerge::testsupport
