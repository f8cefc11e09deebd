#pragma once

// Cuts of a sorted table into ranges for the cores that never split a run of items
// that belong together (the fold's runs of equal primary weight): each range can
// then be worked on alone, and the result is the same however many there are.

#include "platform/system/Workers.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace telsom {

// The bounds of at most `parts` ranges of [0, n): range k is [cuts[k], cuts[k + 1]).
// joined(i), for 0 < i < n, is true when item i belongs to the run of item i - 1. Each
// cut of nearly equal ranges moves forward to the start of the next run; a cut that
// lands in a run some earlier cut already crossed starts from there, so that every
// item is asked about at most once, however long the runs.
template <typename Joined>
std::vector<std::size_t> CutBetweenRuns(std::size_t n, std::size_t parts, Joined joined) {
    std::vector<std::size_t> cuts{0};
    std::size_t scanned = 0;
    for (std::size_t k = 1; k < parts; ++k) {
        std::size_t c = Workers::Cut(n, parts, k);
        if (c <= scanned)
            c = scanned; // known to start a run (or to be the end)
        else
            while (c < n && joined(c))
                ++c;
        scanned = c;
        if (c > cuts.back() && c < n) cuts.push_back(c);
    }
    cuts.push_back(n);
    return cuts;
}

} // namespace telsom
