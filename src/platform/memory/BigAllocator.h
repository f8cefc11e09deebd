#pragma once

#include "platform/memory/HugeArray.h"

#include <cstddef>
#include <string>
#include <utility>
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

// The same, but growing by resize() leaves the new elements unset (default-initialised)
// instead of zeroing them: for a buffer that is grown by the most a step may write and
// then cut to what it wrote. Zeroing it first wrote every byte twice, and in a fresh
// block the first write is to pages the system has just zeroed (the word list's log
// of a 100 MB text: 65 MB cleared for 35 MB of codes).
template <typename T> struct BigRawAllocator : BigAllocator<T> {
    template <typename U> struct rebind { using other = BigRawAllocator<U>; };
    BigRawAllocator() = default;
    template <typename U> BigRawAllocator(const BigRawAllocator<U>&) noexcept {}

    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <typename T> using BigVector = std::vector<T, BigAllocator<T>>;
template <typename T> using BigRawVector = std::vector<T, BigRawAllocator<T>>;
using BigBytes = std::basic_string<char, std::char_traits<char>, BigAllocator<char>>;

} // namespace telsom
