#pragma once

#include <functional>

namespace staffmerge::testsupport {

// Runs `body` in a child process and returns what it returned (0 to 255), or -1 when the child
// did not end normally. Limits and identities changed in the child do not reach the test.
[[nodiscard]] int RunInChild(const std::function<int()>& body);

// The same as an ordinary user: CI runs as root, and root opens every file whatever its
// permissions, which would let an access-denied test pass without ever being denied.
[[nodiscard]] int RunInChildUnprivileged(const std::function<int()>& body);

}  // namespace staffmerge::testsupport
