/*
 * Reads a bounded whole number from the environment, treating an unset variable and an unusable
 * value alike.
 */
#include "platform/system/NumberSetting.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace telsom {

std::optional<std::size_t> NumberSetting(const char* name, std::size_t least, std::size_t most) {
    const char* set = std::getenv(name);
    if (!set) return std::nullopt;
    std::size_t n = 0;
    const char* end = set + std::strlen(set);
    const auto [at, error] = std::from_chars(set, end, n);
    // With bounds 1 and 256, "8" gives 8, while "8x", "-1", " 8" and "257" give nothing.
    if (error != std::errc() || at != end || n < least || n > most) return std::nullopt;
    return n;
}

} // namespace telsom
