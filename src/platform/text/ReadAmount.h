#pragma once

#include <algorithm>
#include <cstdint>

namespace telsom {

// How much of a text was read, as the progress shows it with one decimal: in kB
// (1000 bytes) below 1 MB, where "0.0 MB" would say nothing of a slow pipe's first
// kilobytes, in MB (10^6 bytes) from there. The switch lies where the MB figure
// first reads 1.0, so the shown value never jumps back; a few bytes read show as
// 0.1 kB, not as nothing.
struct ReadAmount {
    enum class Unit { Kilobytes, Megabytes };
    double value;
    Unit unit;
};

constexpr ReadAmount ReadAmountOf(std::uint64_t bytes) {
    if (bytes >= 999'950) return {static_cast<double>(bytes) / 1e6, ReadAmount::Unit::Megabytes};
    const double kilobytes = static_cast<double>(bytes) / 1e3;
    return {bytes == 0 ? 0.0 : std::max(kilobytes, 0.1), ReadAmount::Unit::Kilobytes};
}

} // namespace telsom
