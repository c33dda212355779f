#pragma once

namespace staffmerge {

// Separates the fields of a line, in the files read and in every file this program writes.
inline constexpr char kSeparator = ';';

}  // namespace staffmerge
