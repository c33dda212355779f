#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "texttools/fileformat.h"
#include "texttools/widescan.h"

namespace staffmerge {

// Cuts the next field off the front of `line` and stores it in `field`, stripped of blanks
// (bytes of 32 and below) and of one closing quote. A field that opens with a double quote runs
// to the first quote that is directly followed by the separator, so the separator may stand
// inside it. Quotes are never unescaped; every input yields a field. `field` is always a piece of
// the bytes `line` looked at, so a caller that keeps those bytes alive can keep the field without
// copying it. `Scan` holds the searches (see widescan.h); `floor` is where the bytes that may be
// read begin: the start of `line` or earlier, in the same buffer. Earlier bytes let the wide
// searches look back near the end instead of stepping byte by byte; a caller that has none uses
// the form below.
template <typename Scan = scan::Best>
inline void NextField(std::string_view& line, char separator, std::string_view& field,
                      const char* floor) {
    if (line.empty()) {
        field = {};
        return;
    }
    const char* begin = line.data();
    const char* const end = begin + line.size();
    const bool quoted = *begin == kQuote;
    const char* fieldEnd;
    if (quoted) {
        ++begin;
        fieldEnd = Scan::FindQuoteBefore(floor, begin, end, separator);
        // With no quote before a separator, a quote at the very end still closes the field.
        if (fieldEnd == end && begin != end && end[-1] == kQuote) {
            fieldEnd = end - 1;
        }
    } else {
        fieldEnd = Scan::FindByte(floor, begin, end, separator);
    }

    // Blanks are the bytes up to 32; unquoted fields lose a trailing quote too, a leading one
    // always stays.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const char* first = begin;
    const char* last = fieldEnd;
    while (first < last && blank(*first)) {
        ++first;
    }
    while (last > first && blank(last[-1])) {
        --last;
    }
    if (last > first && last[-1] == kQuote) {
        --last;
    }
    field = std::string_view(first, static_cast<size_t>(last - first));

    // A quoted field takes its closing quote and the separator with it.
    const size_t taken = static_cast<size_t>(fieldEnd - begin) + (quoted ? 2 : 1);
    const size_t left = static_cast<size_t>(end - begin);
    line = taken >= left ? std::string_view() : std::string_view(begin + taken, left - taken);
}

// The same for a line with no readable bytes before it: the searches look no further back than its
// start.
template <typename Scan = scan::Best>
inline void NextField(std::string_view& line, char separator, std::string_view& field) {
    NextField<Scan>(line, separator, field, line.data());
}

// Cuts as many fields off `line` as `fields` holds, as that many calls of NextField would: a
// short line leaves the last ones empty, and what follows the last one is ignored.
template <typename Scan = scan::Best>
inline void SplitFields(std::string_view line, char separator, std::span<std::string_view> fields) {
    const char* const floor = line.data();
    for (std::string_view& field : fields) {
        NextField<Scan>(line, separator, field, floor);
    }
}

}  // namespace staffmerge
