#pragma once

#include <span>
#include <string_view>

#include "fileio/filewriter.h"
#include "texttools/fileformat.h"

namespace staffmerge {

// A header line of the files this program writes: the column names joined by the separator, bare
// (no name holds a separator or a quote), and the line end.
inline void AppendHeaderLine(FileWriter& out, std::span<const std::string_view> names) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            out.Append(kSeparator);
        }
        out.Append(names[i]);
    }
    out.Append(kLineEnd);
}

}  // namespace staffmerge
