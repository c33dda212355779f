#pragma once

#include <cstddef>
#include <memory>

namespace staffmerge {

// A file's bytes in one block of memory. The bytes are not cleared when the block is made: they
// are written once, by whoever fills them, which is the one time their pages are touched.
class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(size_t capacity);

    [[nodiscard]] char* Data() noexcept { return data_.get(); }
    [[nodiscard]] const char* Data() const noexcept { return data_.get(); }
    [[nodiscard]] size_t Size() const noexcept { return size_; }
    [[nodiscard]] size_t Capacity() const noexcept { return capacity_; }

    // Keeps the first Size() bytes; throws std::bad_alloc when memory runs out.
    void Reserve(size_t capacity);
    // At most Capacity().
    void SetSize(size_t size);

    // Gives the block back the way it was taken.
    struct Free {
        // Whole pages straight from the system (Windows) rather than from the heap; false when
        // value-initialised, as unique_ptr does.
        bool systemPages;
        void operator()(char* bytes) const noexcept;
    };

private:
    std::unique_ptr<char, Free> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace staffmerge
