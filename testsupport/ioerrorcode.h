#pragma once

#include <functional>

#include "errors/ioerror.h"

namespace staffmerge::testsupport {

// The code of the IoError that `action` throws, or 0 when it throws none.
inline int IoErrorCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const IoError& error) {
        return error.Code();
    }
    return 0;
}

}  // namespace staffmerge::testsupport
