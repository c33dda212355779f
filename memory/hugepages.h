#pragma once

#include <cstddef>

namespace staffmerge {

// Asks the system to back the whole 2 MiB pages inside [memory, memory + size) with huge pages,
// for a large block that someone else allocated and that is about to be filled: a few hundred
// page faults instead of a hundred thousand. Only advice; where the system has none, nothing.
void AdviseHugePages(void* memory, size_t size) noexcept;

}  // namespace staffmerge
