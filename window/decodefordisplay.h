#pragma once

#include <QString>
#include <string_view>

namespace staffmerge {

// The text shown for bytes (a cell, a message), which themselves are never changed: valid UTF-8
// reads as UTF-8, anything else as Windows-1252, the 8-bit code page these exports usually use.
[[nodiscard]] QString DecodeForDisplay(std::string_view bytes);
// The same text, appended to `text`: many cells into one text without a text of each.
void AppendForDisplay(QString& text, std::string_view bytes);

}  // namespace staffmerge
