/*
 * Tunes glibc's allocator and default thread stacks for the whole process; with another C library
 * only the return of freed mappings has an effect.
 */
#include "platform/memory/ReleaseMemory.h"

#include "platform/memory/HugeArray.h"

#include <cstdlib> // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#endif

namespace telsom {

void ReleaseFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void ReleaseFreeMemory() {
    ReleaseFreeHeap();
    ReturnFreedMappings();
}

void BoundMemoryUnderLimit() {
#if defined(__GLIBC__)
    rlimit limit{};
    // An unreadable or unlimited soft limit leaves all settings as they were.
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    constexpr std::size_t kStackBytes = std::size_t{1} << 20;
    if (pthread_attr_setstacksize(&attributes, kStackBytes) == 0)
        pthread_setattr_default_np(&attributes); // std::thread's too
    pthread_attr_destroy(&attributes);
#endif
}

void MapLargeBlocks() {
#if defined(__GLIBC__)
    // Setting the threshold explicitly also switches off glibc's dynamic adjustment of it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

} // namespace telsom
