#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace staffmerge {

// The text shown for bytes (a cell, a message), which themselves are never changed: valid UTF-8
// reads as UTF-8, anything else as Windows-1252, the 8-bit code page these exports usually use.
[[nodiscard]] QString DecodeForDisplay(std::string_view bytes);
// The same text as UTF-8, appended to `text`: many cells into one text without a QString of each.
void AppendUtf8ForDisplay(QByteArray& text, std::string_view bytes);

}  // namespace staffmerge
