/*
 * Asks glibc to trim free heap memory; without glibc it does nothing.
 */
#include "ReleaseMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace telsom {

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace telsom
