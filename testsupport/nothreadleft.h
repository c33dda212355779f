#pragma once

#include <functional>
#include <system_error>
#include <thread>

namespace staffmerge::testsupport {

// Starts no thread, failing as std::thread fails when the system has no thread left to give: the
// way a worker thread is started, for tests of the work done on the caller's thread instead.
inline std::thread NoThreadLeft(std::function<void()> /*body*/) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

}  // namespace staffmerge::testsupport
