/*
 * Decides how many threads to use: the environment setting first, then the Linux affinity mask,
 * then the hardware count.
 */
#include "platform/system/Workers.h"

#include "platform/system/NumberSetting.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace telsom {

unsigned Workers::Available() {
    if (const auto set = NumberSetting("TELSOM_THREADS", 1, 256))
        return static_cast<unsigned>(*set);
#if defined(__linux__)
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        const int n = CPU_COUNT(&cpus);
        if (n >= 1) return static_cast<unsigned>(n);
    }
#endif
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace telsom
