#pragma once

#include <string_view>

namespace staffmerge {

// The bytes that give the files this program reads and writes their shape, said once for the
// splitting below and for the writing above.

// Separates the fields of a line, in the files read and in every file this program writes.
inline constexpr char kSeparator = ';';

// Opens a field that may hold the separator; the quote before the next separator closes it.
inline constexpr char kQuote = '"';

// A Ctrl-Z as the first byte of a line ends a file read, as it did for the tools of old that
// wrote it; what follows it is not read.
inline constexpr char kEndOfFileMark = '\x1a';

// Every line this program writes ends so, whatever the lines it read ended with.
inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace staffmerge
