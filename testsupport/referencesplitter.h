#pragma once

#include <string>
#include <vector>

namespace staffmerge::testsupport {

// The field rules written out plainly, on copies, one step after the other, sharing no search with
// the splitter the program uses: the independent answer that both of its scans are compared with.
// Slow on purpose; only tests and fuzz targets call it.
struct ReferenceCut {
    std::string field;
    std::string rest;  // what is left of the line for the next call
};

inline ReferenceCut ReferenceNextField(const std::string& line, char separator) {
    if (line.empty()) {
        return {};
    }
    const bool quoted = line.front() == '"';
    const std::string text = quoted ? line.substr(1) : line;
    // Where the field ends: at the first separator, or in a quoted field at the first quote
    // directly followed by the separator, else at a quote that ends the line.
    size_t end = std::string::npos;
    if (quoted) {
        end = text.find(std::string{'"', separator});
        if (end == std::string::npos && !text.empty() && text.back() == '"') {
            end = text.size() - 1;
        }
    } else {
        end = text.find(separator);
    }
    if (end == std::string::npos) {
        end = text.size();
    }

    std::string field = text.substr(0, end);
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!field.empty() && blank(field.front())) {
        field.erase(0, 1);
    }
    while (!field.empty() && blank(field.back())) {
        field.pop_back();
    }
    if (!field.empty() && field.back() == '"') {
        field.pop_back();
    }

    // The separator goes with the field, and a quoted field's closing quote before it.
    const size_t next = end + (quoted ? 2 : 1);
    return {field, next >= text.size() ? std::string() : text.substr(next)};
}

// `count` fields cut off one after the other, and last what is left of the line after them.
inline std::vector<std::string> ReferenceFieldsAndRest(std::string line, char separator,
                                                       int count) {
    std::vector<std::string> fields;
    for (int i = 0; i < count; ++i) {
        ReferenceCut cut = ReferenceNextField(line, separator);
        fields.push_back(std::move(cut.field));
        line = std::move(cut.rest);
    }
    fields.push_back(std::move(line));
    return fields;
}

// The line rules written out as plainly: a line runs to the next LF, every CR in it is dropped,
// a Ctrl-Z that starts a line ends the file, and a final LF starts no further line.
inline std::vector<std::string> ReferenceLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size() && bytes[start] != '\x1a') {
        const size_t end = bytes.find('\n', start);
        std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace staffmerge::testsupport
