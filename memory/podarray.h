#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "memory/bytebuffer.h"

namespace staffmerge {

// A growable array of plain values in a ByteBuffer, so that large arrays get the buffer's huge
// pages too: arrays that are read at random places (cell offsets, index slots) would otherwise
// miss the address cache on nearly every access.
template <typename T>
requires std::is_trivially_copyable_v<T>
class PodArray {
public:
    PodArray() = default;
    explicit PodArray(size_t capacity) : bytes_(capacity * sizeof(T)) {}

    [[nodiscard]] size_t Size() const noexcept { return size_; }

    // Grows to `count` values, the new ones unset until Set() writes them; keeps the others.
    // Beyond the capacity it at least doubles it, so growing step by step stays cheap.
    void Resize(size_t count) {
        if (count * sizeof(T) > bytes_.Capacity()) {
            bytes_.SetSize(size_ * sizeof(T));
            bytes_.Reserve(std::max(count * sizeof(T), bytes_.Capacity() * 2));
        }
        size_ = count;
    }

    // Replaces the contents with `count` copies of `value`.
    void Assign(size_t count, const T& value) {
        if (count * sizeof(T) > bytes_.Capacity()) {
            bytes_ = ByteBuffer(count * sizeof(T));
        }
        for (size_t i = 0; i < count; ++i) {
            std::memcpy(bytes_.Data() + i * sizeof(T), &value, sizeof(T));
        }
        size_ = count;
    }

    [[nodiscard]] T operator[](size_t index) const {
        T value;
        std::memcpy(&value, bytes_.Data() + index * sizeof(T), sizeof(T));
        return value;
    }

    // Where the value lives, to ask the processor to fetch it ahead of use.
    [[nodiscard]] const void* AddressOf(size_t index) const {
        return bytes_.Data() + index * sizeof(T);
    }

    void Set(size_t index, const T& value) {
        std::memcpy(bytes_.Data() + index * sizeof(T), &value, sizeof(T));
    }

private:
    ByteBuffer bytes_;
    size_t size_ = 0;
};

}  // namespace staffmerge
