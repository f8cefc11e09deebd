#include "platform/system/RandomSeed.h"

#include <chrono>
#include <exception>
#include <random>

namespace telsom {

std::uint64_t RandomSeed() {
    try {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock still keeps a crafted text from knowing the seed.
        return static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

} // namespace telsom
