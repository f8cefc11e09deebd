// Big blocks (HugeArray's storage, BigAllocator): heap or mapping by size, huge pages,
// freed blocks kept for the next ones and returned.

#include "platform/memory/HugeArray.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace telsom {
namespace {

#if defined(__linux__)
namespace {
// msync fails with ENOMEM on memory that is not mapped.
bool IsMapped(const unsigned char* at) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return ::msync(reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(at) & ~(page - 1)),
                   page, MS_ASYNC) == 0;
}
} // namespace
#endif

// Blocks of every kind (heap, mapped and faulted in, huge pages with a partial last
// page) come zero-filled and writable to their last byte, and a mapped block leaves
// no page of its mapping behind once the freed blocks are returned. From 256 KiB a
// block is a mapping of its own (on Linux), from 4 MiB one of whole huge pages.
TEST(BigBlocks, EverySizeIsZeroFilledWritableAndFullyReturned) {
    constexpr std::size_t kKiB = 1024, kMiB = 1024 * kKiB;
    struct Size {
        std::size_t bytes;
        bool mapped;
    };
    for (const auto [bytes, mappedOnLinux] :
         {Size{1, false}, Size{256 * kKiB - 1, false}, Size{256 * kKiB, true},
          Size{4 * kMiB - 1, true}, Size{4 * kMiB, true}, Size{4 * kMiB + 1, true},
          Size{6 * kMiB + 123, true}}) {
        SCOPED_TRACE(bytes);
        ReturnFreedMappings(); // a fresh mapping, not pages kept from an earlier block
#if defined(__linux__)
        const bool expectMapped = mappedOnLinux;
#else
        const bool expectMapped = false;
#endif
        bool mapped = false;
        auto* data = static_cast<unsigned char*>(AllocateHuge(bytes, mapped));
        EXPECT_EQ(mapped, expectMapped);
        EXPECT_EQ(MapsHuge(bytes), expectMapped); // what BigAllocator frees a block by
#if defined(__linux__)
        if (mapped) {
            // On a page boundary, from 4 MiB on a huge-page one (2 MiB).
            const auto at = reinterpret_cast<std::uintptr_t>(data);
            const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
            EXPECT_EQ(at % (bytes < 4 * kMiB ? page : 2 * kMiB), 0u);
        }
#endif
        EXPECT_EQ(data[0], 0);
        EXPECT_EQ(data[bytes / 2], 0);
        EXPECT_EQ(data[bytes - 1], 0);
        data[bytes - 1] = 1;
        FreeHuge(data, bytes, mapped);
        ReturnFreedMappings();
#if defined(__linux__)
        if (mapped) {
            // Up to the end of the page the block ends in, a huge page from 4 MiB on.
            const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
            const std::uintptr_t unit = bytes < 4 * kMiB ? page : 2 * kMiB;
            const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data);
            const std::uintptr_t end = (first + bytes + unit - 1) & ~(unit - 1);
            for (std::uintptr_t at = first; at < end; at += page)
                ASSERT_FALSE(IsMapped(reinterpret_cast<const unsigned char*>(at)))
                    << "still mapped at +" << at - first;
        }
#endif
    }
}

#if defined(__linux__)
// Freed blocks are cut up for the next ones: a block never shares a byte with a live
// one, comes zero-filled when asked to, and does come from freed memory.
TEST(BigBlocks, FreedBlocksAreReusedWithoutOverlapAndZeroFilledOnRequest) {
    constexpr std::size_t kKiB = 1024, kMiB = 1024 * kKiB;
    const std::size_t sizes[] = {256 * kKiB, 300 * kKiB + 7, kMiB,    4 * kMiB - 1,
                                 4 * kMiB,   5 * kMiB + 3,   9 * kMiB};
    struct Block {
        unsigned char* data;
        std::size_t bytes;
        unsigned char tag;
    };
    auto intact = [](const Block& b) {
        return std::all_of(b.data, b.data + b.bytes, [&](unsigned char c) { return c == b.tag; });
    };
    std::mt19937 random(7);
    std::vector<Block> live;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> freed; // the freed blocks' ranges
    bool reused = false;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        if (!live.empty() && (live.size() >= 6 || random() % 2 == 0)) {
            const std::size_t k = random() % live.size();
            ASSERT_TRUE(intact(live[k])) << "a block was written through another";
            FreeHuge(live[k].data, live[k].bytes, true);
            freed.emplace_back(reinterpret_cast<std::uintptr_t>(live[k].data),
                               reinterpret_cast<std::uintptr_t>(live[k].data) + live[k].bytes);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        const std::size_t bytes = sizes[random() % std::size(sizes)];
        const bool zeroed = random() % 2 == 0;
        bool mapped = false;
        auto* data = static_cast<unsigned char*>(AllocateHuge(bytes, mapped, zeroed));
        ASSERT_TRUE(mapped);
        const auto at = reinterpret_cast<std::uintptr_t>(data);
        reused = reused || std::any_of(freed.begin(), freed.end(), [&](const auto& r) {
                     return at >= r.first && at < r.second;
                 });
        if (zeroed) {
            ASSERT_TRUE(std::all_of(data, data + bytes, [](unsigned char c) { return c == 0; }));
        }
        const auto tag = static_cast<unsigned char>(1 + step % 255);
        std::fill(data, data + bytes, tag);
        live.push_back({data, bytes, tag});
    }
    EXPECT_TRUE(reused);
    for (const Block& b : live) {
        EXPECT_TRUE(intact(b));
        FreeHuge(b.data, b.bytes, true);
    }
    ReturnFreedMappings();
}

// A vector reserves more than it fills: of a freed block only the pages that were
// filled stay with the process, the others are returned at once.
TEST(BigBlocks, PagesNeverFilledAreReturnedWhenTheBlockIsFreed) {
    constexpr std::size_t kMiB = 1024 * 1024;
    constexpr std::size_t bytes = 64 * kMiB;
    bool mapped = false;
    auto* data = static_cast<unsigned char*>(AllocateHuge(bytes, mapped, false));
    ASSERT_TRUE(mapped);
    std::fill(data, data + 8 * kMiB, 1);
    FreeHuge(data, bytes, mapped);
    EXPECT_TRUE(IsMapped(data));
    EXPECT_TRUE(IsMapped(data + 8 * kMiB - 1));
    EXPECT_FALSE(IsMapped(data + 8 * kMiB));
    EXPECT_FALSE(IsMapped(data + bytes - 1));
    ReturnFreedMappings();
    EXPECT_FALSE(IsMapped(data));
}
#endif

} // namespace
} // namespace telsom
