#include "platform/system/RandomSeed.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <random>

namespace telsom {

namespace {

std::uint64_t DrawFromSystem() {
    try {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock still keeps a crafted text from knowing the seed.
        return static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

} // namespace

// The system is asked once a process: making a random_device took a tenth of the
// fuzz targets' time, which make a dozen tables an input (perf, 2027-01-02; it asks
// the processor for its features, which a virtual machine traps). Each table's seed
// is the next step of splitmix64 from that draw.
std::uint64_t RandomSeed() {
    static const std::uint64_t drawn = DrawFromSystem();
    static std::atomic<std::uint64_t> tables{0};
    std::uint64_t z = drawn + (tables.fetch_add(1, std::memory_order_relaxed) + 1) *
                                  std::uint64_t{0x9E3779B97F4A7C15};
    z = (z ^ (z >> 30)) * std::uint64_t{0xBF58476D1CE4E5B9};
    z = (z ^ (z >> 27)) * std::uint64_t{0x94D049BB133111EB};
    return z ^ (z >> 31);
}

} // namespace telsom
