#pragma once

#include <cstddef>
#include <vector>

namespace staffmerge {

// Tools that write a file by its column names (PowerShell's Export-Csv among them) put a value
// with a line break in quotes, and the line break into the file: the record goes on in the next
// line. In the bytes from `begin` to `size`, each line break inside such a quoted field becomes
// blanks, so that every record is one line again and the merged file keeps one line a record.
// A quote opens a field only at its start and closes it at a quote before the separator or the
// line's end, as fields are cut; only a line with an odd number of quotes can end inside a field,
// as those tools double a quote inside a value. A field that does not close within a few lines is
// no such value but a stray quote: its lines stay as they are. Nothing from a Ctrl-Z that starts a
// line on is looked at: the file ends there. Returns the columns, counted from
// 0, whose fields held line breaks, each once, in order.
[[nodiscard]] std::vector<int> BlankLineBreaksInQuotedFields(char* bytes, size_t begin, size_t size,
                                                             char separator);

}  // namespace staffmerge
