#pragma once

#include <QString>

namespace staffmerge {

// The title of every message box: the program file's name without its folder, cut before its
// first ".", every character after the first in lower case ("/opt/StaffMerge.bin" → "Staffmerge").
[[nodiscard]] QString ApplicationTitle(const QString& programPath);

// The title for this running program.
[[nodiscard]] QString ApplicationTitle();

}  // namespace staffmerge
