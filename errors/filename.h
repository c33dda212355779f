#pragma once

#include <filesystem>
#include <string>

namespace staffmerge {

// A file's name as the messages show it, as the user typed it: on Linux its bytes unchanged, on
// Windows its UTF-16 as UTF-8, the encoding of every other text of the program.
[[nodiscard]] std::string ShownFileName(const std::filesystem::path& file);

}  // namespace staffmerge
