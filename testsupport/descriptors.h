#pragma once

namespace staffmerge::testsupport {

// How many file descriptors (on Windows: handles of files) the process holds now. Compared before
// and after a failing command, it shows a leaked descriptor whichever path opened it.
[[nodiscard]] int OpenDescriptorCount();

}  // namespace staffmerge::testsupport
