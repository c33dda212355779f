#pragma once

#include <cstring>
#include <string>

#include "memory/bytebuffer.h"

namespace staffmerge::testsupport {

// A test's bytes in a buffer of their own, as a file's are read.
inline ByteBuffer BufferOf(const std::string& bytes) {
    ByteBuffer buffer(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(buffer.Data(), bytes.data(), bytes.size());
    }
    buffer.SetSize(bytes.size());
    return buffer;
}

}  // namespace staffmerge::testsupport
