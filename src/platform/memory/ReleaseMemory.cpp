#include "platform/memory/ReleaseMemory.h"

#include "platform/memory/HugeArray.h"

#include <cstdlib> // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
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

void MapLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

} // namespace telsom
