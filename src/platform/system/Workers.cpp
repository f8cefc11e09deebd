#include "platform/system/Workers.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sched.h>
#endif

namespace telsom {

unsigned Workers::Available() {
    if (const char* set = std::getenv("TELSOM_THREADS")) {
        unsigned n = 0;
        const char* end = set + std::strlen(set);
        const auto [at, error] = std::from_chars(set, end, n);
        if (error == std::errc() && at == end && n >= 1 && n <= 256) return n;
    }
#if defined(__linux__)
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        const int n = CPU_COUNT(&cpus);
        if (n >= 1) return static_cast<unsigned>(n);
    }
#endif
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace telsom
