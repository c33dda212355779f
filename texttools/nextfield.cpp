#include "texttools/nextfield.h"

#include <cstring>

namespace staffmerge {
namespace {

constexpr char kQuote = '"';

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view StripBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Index of the first quote that is directly followed by the separator, or npos.
size_t FindClosingQuote(std::string_view text, char separator) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    while (at < end) {
        const void* hit = std::memchr(at, kQuote, static_cast<size_t>(end - at));
        if (hit == nullptr) {
            break;
        }
        const char* quote = static_cast<const char*>(hit);
        if (quote + 1 < end && quote[1] == separator) {
            return static_cast<size_t>(quote - begin);
        }
        at = quote + 1;
    }
    return std::string_view::npos;
}

}  // namespace

void NextField(std::string_view& line, char separator, std::string_view& field) {
    if (line.empty()) {
        field = {};
        return;
    }
    const bool quoted = line.front() == kQuote;
    size_t fieldEnd;  // where the field's text ends in `line`
    if (quoted) {
        line.remove_prefix(1);
        fieldEnd = FindClosingQuote(line, separator);
        // With no quote before a separator, a quote at the very end still closes the field.
        if (fieldEnd == std::string_view::npos && !line.empty() && line.back() == kQuote) {
            fieldEnd = line.size() - 1;
        }
    } else {
        fieldEnd = line.find(separator);
    }
    if (fieldEnd == std::string_view::npos) {
        fieldEnd = line.size();
    }

    std::string_view text = StripBlanks(line.substr(0, fieldEnd));
    // Unquoted fields lose a trailing quote too; a leading one always stays.
    if (!text.empty() && text.back() == kQuote) {
        text.remove_suffix(1);
    }
    field = text;

    // A quoted field takes its closing quote and the separator with it.
    const size_t rest = fieldEnd + (quoted ? 2 : 1);
    line = rest >= line.size() ? std::string_view() : line.substr(rest);
}

}  // namespace staffmerge
