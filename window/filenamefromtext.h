#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace staffmerge {

// The file name an edit holds, for the file layer, without loss: on Linux the bytes the system's
// file-name encoding gives the text, on Windows the text's UTF-16 as it is.
[[nodiscard]] std::filesystem::path FileNameFromText(const QString& text);

// The other way: the text of a file name as the file layer's messages give it (ShownFileName), so
// that the user sees it as typed: on Linux its bytes in the file-name encoding, on Windows its
// UTF-8, not the ANSI code page that Qt takes for 8-bit file names there.
[[nodiscard]] QString TextFromShownFileName(const std::string& shown);

}  // namespace staffmerge
