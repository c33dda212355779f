#pragma once

#include <string>

#include "errors/ioerror.h"

namespace staffmerge {

enum class FileAction { kRead, kWrite };

// The Windows-style code (see errors/ioerror.h) for an errno, so that the same causes give the
// same messages on every system; an errno it has none for keeps its own number. A missing file
// is told from a missing folder by looking at the folder.
[[nodiscard]] IoCode CodeForErrno(int error, FileAction action, const std::string& fileName);

}  // namespace staffmerge
