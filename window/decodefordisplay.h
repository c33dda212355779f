#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

namespace staffmerge {

// The text shown for bytes (a cell, a message), which themselves are never changed: valid UTF-8
// reads as UTF-8, anything else in the system's 8-bit code page: on Windows its ANSI code page,
// elsewhere, where no such code page is set, Windows-1252, the one these exports usually use.
[[nodiscard]] QString DecodeForDisplay(std::string_view bytes);

// A file's text within a message, a tooltip or a label: decoded as DecodeForDisplay does, and its
// control characters escaped (Utf8ForDisplay), as the batch command's messages show them. The
// grids' cells are the file's data and keep theirs.
[[nodiscard]] QString DecodeForMessage(std::string_view bytes);

// The most bytes WriteUtf8ForDisplay writes for `size` bytes: a byte may turn into three.
[[nodiscard]] constexpr size_t MaxUtf8ForDisplay(size_t size) noexcept {
    return 3 * size;
}
// The same text as UTF-8, written at `out`, which has room for MaxUtf8ForDisplay(bytes.size());
// returns where the text ends. Many cells go into one text this way without a QString of each.
char* WriteUtf8ForDisplay(std::string_view bytes, char* out);

}  // namespace staffmerge
