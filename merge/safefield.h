#pragma once

#include <string_view>

#include "fileio/filewriter.h"
#include "texttools/fileformat.h"

namespace staffmerge {

// A field as this program writes it where it was read without quotes: bare, unless a reader of
// the file would split it differently. One that holds the separator would split the line, and
// one that opens with a quote (blanks before it were stripped on loading) would be read as a
// quoted field running on to the next quote before a separator. Either goes in quotes, which
// reads back as the field itself.
inline void AppendSafeField(FileWriter& out, std::string_view value) {
    if (value.find(kSeparator) == std::string_view::npos && !value.starts_with(kQuote)) {
        out.Append(value);
    } else {
        out.Append(kQuote);
        out.Append(value);
        out.Append(kQuote);
    }
}

}  // namespace staffmerge
