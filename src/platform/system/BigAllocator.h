#pragma once

#include "platform/store/HugeArray.h"

#include <cstddef>
#include <string>
#include <vector>

namespace telsom {

// An allocator for the large buffers of a scan and a fold. A block of a few
// megabytes or more is a mapping of its own with huge pages asked for: filling it
// takes one page fault per 2 MiB instead of one per 4 KiB, and under a virtual
// machine those faults were most of what filling it cost. A block from 256 KiB is a
// mapping faulted in whole when made. Smaller blocks come from the ordinary allocator.
template <typename T> struct BigAllocator {
    using value_type = T;

    BigAllocator() = default;
    template <typename U> BigAllocator(const BigAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        bool mapped = false;
        return static_cast<T*>(
            AllocateHuge(n * sizeof(T), mapped, false)); // a vector fills its own
    }
    void deallocate(T* p, std::size_t n) noexcept {
        FreeHuge(p, n * sizeof(T), MapsHuge(n * sizeof(T)));
    }

    friend bool operator==(const BigAllocator&, const BigAllocator&) { return true; }
};

template <typename T> using BigVector = std::vector<T, BigAllocator<T>>;
using BigBytes = std::basic_string<char, std::char_traits<char>, BigAllocator<char>>;

} // namespace telsom
