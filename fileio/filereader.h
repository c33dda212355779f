#pragma once

#include <filesystem>

#include "fileio/systemcalls.h"
#include "memory/bytebuffer.h"

namespace staffmerge {

// Reads an existing file whole, in large blocks, and closes it before returning. A folder given
// as the file is refused as access denied. Throws IoError.
[[nodiscard]] ByteBuffer ReadWholeFile(const std::filesystem::path& fileName,
                                       SystemCalls& calls = RealSystemCalls());

}  // namespace staffmerge
