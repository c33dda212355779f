#include "testsupport/descriptors.h"

#include <filesystem>

namespace staffmerge::testsupport {

int OpenDescriptorCount() {
    // The listing holds one descriptor of its own while it runs, the same one every time.
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

}  // namespace staffmerge::testsupport
