#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "fileio/systemcalls.h"
#include "memory/bytebuffer.h"

namespace staffmerge {

// Sees the bytes read so far after every block; false ends the read there.
using KeepReading = std::function<bool(std::string_view bytesSoFar)>;

// Reads an existing file whole, in large blocks, and closes it before returning; or, when
// `keepReading` says no, only up to that block. A folder given as the file is refused as access
// denied. Throws IoError.
[[nodiscard]] ByteBuffer ReadWholeFile(const std::filesystem::path& fileName,
                                       SystemCalls& calls = RealSystemCalls(),
                                       const KeepReading& keepReading = {});

}  // namespace staffmerge
