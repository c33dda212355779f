#include "memory/bytebuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace staffmerge {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// Large buffers are aligned to huge pages and offered to the kernel as such: filling a few
// hundred megabytes then takes hundreds instead of a hundred thousand page faults.
char* Allocate(size_t capacity) {
    void* memory = nullptr;
#if !defined(_WIN32)  // no posix_memalign there; plain malloc below serves as well
    if (capacity >= kHugePage) {
        const size_t rounded = (capacity + kHugePage - 1) / kHugePage * kHugePage;
        if (posix_memalign(&memory, kHugePage, rounded) != 0) {
            throw std::bad_alloc();
        }
#if defined(MADV_HUGEPAGE)
        madvise(memory, rounded, MADV_HUGEPAGE);  // only advice: a refusal changes nothing
#endif
        return static_cast<char*>(memory);
    }
#endif
    memory = std::malloc(capacity == 0 ? 1 : capacity);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<char*>(memory);
}

}  // namespace

void ByteBuffer::Free::operator()(char* bytes) const noexcept {
    std::free(bytes);
}

ByteBuffer::ByteBuffer(size_t capacity) : data_(Allocate(capacity)), capacity_(capacity) {}

void ByteBuffer::Reserve(size_t capacity) {
    if (capacity <= capacity_) {
        return;
    }
    std::unique_ptr<char, Free> grown(Allocate(capacity));
    if (size_ > 0) {
        std::memcpy(grown.get(), data_.get(), size_);
    }
    data_ = std::move(grown);
    capacity_ = capacity;
}

void ByteBuffer::SetSize(size_t size) {
    if (size > capacity_) {
        throw std::length_error("ByteBuffer::SetSize beyond capacity");
    }
    size_ = size;
}

}  // namespace staffmerge
