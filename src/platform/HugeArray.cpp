#include "HugeArray.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace telsom {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below two huge pages a table fits the TLB anyway.
constexpr std::size_t kHugeBytes = 2 * kHugePage;
// From here a block is a mapping of its own.
constexpr std::size_t kMappedBytes = std::size_t{256} << 10;

// The length of the mapping that holds a block of this size.
std::size_t MappedLength(std::size_t bytes) {
    return bytes < kHugeBytes ? bytes : (bytes + kHugePage - 1) & ~(kHugePage - 1);
}
} // namespace

bool MapsHuge(std::size_t bytes) {
#if defined(__linux__)
    return bytes >= kMappedBytes;
#else
    (void)bytes;
    return false;
#endif
}

void* AllocateHuge(std::size_t bytes, bool& mapped) {
#if defined(__linux__)
    if (MapsHuge(bytes) && bytes < kHugeBytes) {
        // Faulted in with one call: under a virtual machine a fault per 4 KiB page
        // cost more than clearing the page (a quarter of a 10 MB scan's time).
        void* raw =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
#if defined(MADV_POPULATE_WRITE)
        ::madvise(raw, bytes, MADV_POPULATE_WRITE); // only a hint: older kernels refuse it
#endif
        mapped = true;
        return raw;
    }
    if (MapsHuge(bytes)) {
        // Whole huge pages, starting on a boundary: a part of a huge page at the end
        // would be filled in 4 KiB pages, at about 10 us a fault here. Over-map by one
        // huge page to find the boundary; mmap memory comes zero-filled.
        const std::size_t length = MappedLength(bytes);
        const std::size_t total = length + kHugePage;
        void* raw =
            ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        auto base = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = (base + kHugePage - 1) & ~(kHugePage - 1);
        if (aligned > base) ::munmap(raw, aligned - base);
        const std::size_t tail = total - (aligned - base) - length;
        if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + length), tail);
        ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
        mapped = true;
        return reinterpret_cast<void*>(aligned);
    }
#endif
    mapped = false;
    void* data = std::calloc(1, bytes);
    if (!data) throw std::bad_alloc();
    return data;
}

void FreeHuge(void* data, std::size_t bytes, bool mapped) {
#if defined(__linux__)
    if (mapped) {
        ::munmap(data, MappedLength(bytes));
        return;
    }
#endif
    (void)bytes;
    (void)mapped;
    std::free(data);
}

} // namespace telsom
