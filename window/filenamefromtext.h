#pragma once

#include <QString>
#include <filesystem>

namespace staffmerge {

// The file name an edit holds, for the file layer, without loss: on Linux the bytes the system's
// file-name encoding gives the text, on Windows the text's UTF-16 as it is.
[[nodiscard]] std::filesystem::path FileNameFromText(const QString& text);

}  // namespace staffmerge
