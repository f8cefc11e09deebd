#include "platform/memory/HugeArray.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace telsom {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below two huge pages a table fits the TLB anyway.
constexpr std::size_t kHugeBytes = 2 * kHugePage;
// From here a block is a mapping of its own.
constexpr std::size_t kMappedBytes = std::size_t{256} << 10;

std::size_t PageSize() {
#if defined(__linux__)
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
#else
    return 4096;
#endif
}

// The length of the mapping that holds a block of this size: whole pages, so that
// a freed block's pages can be reused one by one.
std::size_t MappedLength(std::size_t bytes) {
    const std::size_t unit = bytes < kHugeBytes ? PageSize() : kHugePage;
    return (bytes + unit - 1) & ~(unit - 1);
}

#if defined(__linux__)
// Freed mappings, kept for the blocks that come next. Memory the process has
// filled once costs little to fill again; fresh memory costs a page fault a page,
// which under a virtual machine cost far more than clearing the page (a fold frees
// and makes tens of megabytes at each step). When no kept range fits a block, as
// many kept pages as it needs go back to the system before a fresh mapping is made,
// so the process holds little more than it would without them: a block cut from
// kept pages holds them all, where a fresh one holds only the pages it fills.
class FreedMappings final {
  public:
    // length bytes starting on an align boundary, cut from the smallest range that
    // holds them; null if none does.
    void* Take(std::size_t length, std::size_t align) {
        std::lock_guard lock(mutex_);
        auto best = ranges_.end();
        std::uintptr_t bestAt = 0;
        for (auto it = ranges_.begin(); it != ranges_.end(); ++it) {
            const std::uintptr_t at = (it->first + align - 1) & ~(align - 1);
            if (at + length > it->first + it->second) continue;
            if (best == ranges_.end() || it->second < best->second) {
                best = it;
                bestAt = at;
            }
        }
        if (best == ranges_.end()) return nullptr;
        const std::uintptr_t end = best->first + best->second;
        if (bestAt + length < end) ranges_.emplace(bestAt + length, end - bestAt - length);
        if (bestAt > best->first)
            best->second = bestAt - best->first;
        else
            ranges_.erase(best);
        return reinterpret_cast<void*>(bestAt);
    }
    // Keeps the pages of the block that were ever filled; the others go back at
    // once (a vector reserves more than it fills): reusing them would cost what fresh
    // memory costs, and keeping them would add them to the process's memory.
    // Called as memory is freed, so it never throws: what it cannot keep goes back.
    void Put(void* data, std::size_t length) noexcept {
        const auto start = reinterpret_cast<std::uintptr_t>(data);
        const std::size_t page = PageSize();
        std::size_t done = 0; // bytes kept or returned
        try {
            std::vector<unsigned char> resident(length / page);
            if (::mincore(data, length, resident.data()) != 0) resident.clear();
            std::lock_guard lock(mutex_);
            for (std::size_t a = 0, b = 0; a < resident.size(); a = b) {
                const bool kept = resident[a] & 1;
                for (b = a + 1; b < resident.size() && (resident[b] & 1) == kept;)
                    ++b;
                const std::uintptr_t run = start + a * page;
                if (kept)
                    Keep(run, (b - a) * page);
                else
                    ::munmap(reinterpret_cast<void*>(run), (b - a) * page);
                done = b * page;
            }
        } catch (...) {
        }
        if (done < length) ::munmap(reinterpret_cast<void*>(start + done), length - done);
    }
    // Returns kept pages, the smallest ranges first, until at least length bytes
    // went back (or all did).
    void Return(std::size_t length) {
        std::lock_guard lock(mutex_);
        while (length > 0 && !ranges_.empty()) {
            auto least = ranges_.begin();
            for (auto it = ranges_.begin(); it != ranges_.end(); ++it)
                if (it->second < least->second) least = it;
            const auto [start, size] = *least;
            const std::size_t returned = std::min(size, length);
            ::munmap(reinterpret_cast<void*>(start + size - returned), returned);
            if (returned < size)
                least->second = size - returned;
            else
                ranges_.erase(least);
            length -= returned;
        }
    }
    void ReturnAll() { Return(SIZE_MAX); }

  private:
    // Joins the range to its neighbours. Changes nothing if it throws.
    void Keep(std::uintptr_t start, std::size_t length) {
        const auto next = ranges_.lower_bound(start);
        const bool joinsNext = next != ranges_.end() && next->first == start + length;
        const std::size_t after = joinsNext ? next->second : 0;
        if (next != ranges_.begin()) {
            const auto previous = std::prev(next);
            if (previous->first + previous->second == start) {
                previous->second += length + after;
                if (joinsNext) ranges_.erase(next);
                return;
            }
        }
        ranges_.emplace_hint(next, start, length + after);
        if (joinsNext) ranges_.erase(next);
    }

    std::mutex mutex_;
    std::map<std::uintptr_t, std::size_t> ranges_; // start -> length; neighbours joined
};

FreedMappings& Freed() {
    // Never destroyed: a block may be freed by a static object's destructor.
    static auto* freed = new FreedMappings;
    return *freed;
}
#endif
} // namespace

bool MapsHuge(std::size_t bytes) {
#if defined(__linux__)
    return bytes >= kMappedBytes;
#else
    (void)bytes;
    return false;
#endif
}

void* AllocateHuge(std::size_t bytes, bool& mapped, bool zeroed) {
#if defined(__linux__)
    if (MapsHuge(bytes)) {
        mapped = true;
        const std::size_t length = MappedLength(bytes);
        // A large block takes a range on a huge-page boundary where there is one,
        // else any: pages filled once are cheaper than fresh huge pages.
        void* kept = bytes < kHugeBytes ? nullptr : Freed().Take(length, kHugePage);
        if (!kept) kept = Freed().Take(length, PageSize());
        if (kept) {
            if (zeroed) std::memset(kept, 0, length);
            return kept;
        }
        // Room for the fresh mapping: the process then holds no more than before.
        Freed().Return(length);
        if (bytes < kHugeBytes) {
            // Faulted in with one call: under a virtual machine a fault per 4 KiB page
            // cost more than clearing the page (a quarter of a 10 MB scan's time).
            void* raw =
                ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (raw == MAP_FAILED) throw std::bad_alloc();
#if defined(MADV_POPULATE_WRITE)
            ::madvise(raw, bytes, MADV_POPULATE_WRITE); // only a hint: older kernels refuse it
#endif
            return raw;
        }
        // Whole huge pages, starting on a boundary: a part of a huge page at the end
        // would be filled in 4 KiB pages, at about 10 us a fault here. Over-map by one
        // huge page to find the boundary; mmap memory comes zero-filled.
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
        Freed().Put(data, MappedLength(bytes));
        return;
    }
#endif
    (void)bytes;
    (void)mapped;
    std::free(data);
}

void ReturnFreedMappings() {
#if defined(__linux__)
    Freed().ReturnAll();
#endif
}

} // namespace telsom
