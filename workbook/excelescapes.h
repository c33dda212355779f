#pragma once

#include <cstddef>

namespace staffmerge {

// Decodes Excel's escapes of characters XML cannot carry, "_x000D_" (a code unit of UTF-16 in
// hexadecimal between underscores), in place; "_x005F_" is the underscore itself. Returns the
// new length of `text`; UTF-8 never grows.
[[nodiscard]] size_t DecodeExcelEscapes(char* text, size_t length);

}  // namespace staffmerge
