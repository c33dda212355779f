#include "memory/bytebuffer.h"
#include "memory/hugepages.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(_WIN32)
#include <windows.h>
#endif

namespace staffmerge {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;

using Block = std::unique_ptr<char, ByteBuffer::Free>;

char* FromHeap(size_t capacity) {
    void* memory = std::malloc(capacity == 0 ? 1 : capacity);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<char*>(memory);
}

#if defined(_WIN32)
// Large buffers come as whole pages from the system, committed but backed by memory only where
// they are first written, as on Linux. Plain pages: large pages would need the "lock pages in
// memory" privilege, which an ordinary user lacks.
Block Allocate(size_t capacity) {
    if (capacity >= kHugePage) {
        void* memory = VirtualAlloc(nullptr, capacity, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        return Block(static_cast<char*>(memory), ByteBuffer::Free{.systemPages = true});
    }
    return Block(FromHeap(capacity));
}
#else
// Large buffers are aligned to huge pages and offered to the kernel as such: filling a few
// hundred megabytes then takes hundreds instead of a hundred thousand page faults.
Block Allocate(size_t capacity) {
    if (capacity >= kHugePage) {
        void* memory = nullptr;
        const size_t rounded = (capacity + kHugePage - 1) / kHugePage * kHugePage;
        if (posix_memalign(&memory, kHugePage, rounded) != 0) {
            throw std::bad_alloc();
        }
#if defined(MADV_HUGEPAGE)
        madvise(memory, rounded, MADV_HUGEPAGE);  // only advice: a refusal changes nothing
#endif
        return Block(static_cast<char*>(memory));
    }
    return Block(FromHeap(capacity));
}
#endif

}  // namespace

void ByteBuffer::Free::operator()(char* bytes) const noexcept {
#if defined(_WIN32)
    if (systemPages) {
        VirtualFree(bytes, 0, MEM_RELEASE);
        return;
    }
#endif
    std::free(bytes);
}

ByteBuffer::ByteBuffer(size_t capacity) : data_(Allocate(capacity)), capacity_(capacity) {}

void ByteBuffer::Reserve(size_t capacity) {
    if (capacity <= capacity_) {
        return;
    }
#if !defined(_WIN32)
    // A large block grows where the system can move its pages instead of copying them (glibc
    // remaps a block of its own mapping): an array grown by doubling then touches each page once,
    // not each page of every smaller copy too. Its start may then lie off a huge page, which only
    // leaves the first and last part in small pages.
    if (capacity >= kHugePage && data_) {
        const size_t rounded = (capacity + kHugePage - 1) / kHugePage * kHugePage;
        void* const memory = std::realloc(data_.get(), rounded);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        (void)data_.release();
        data_.reset(static_cast<char*>(memory));
        AdviseHugePages(memory, rounded);
        capacity_ = capacity;
        return;
    }
#endif
    Block grown = Allocate(capacity);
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
