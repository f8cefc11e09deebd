#pragma once

#include <cstdint>

namespace telsom {

// How a scan cut its text (TextScan): counted a chunk or a round at a time, never a
// character, so that a test can see that a text was really scanned in pieces side by
// side, which no result of the scan tells.
struct ScanCut {
    // The chunks the text was cut into; 0: scanned in one piece as it came.
    std::uint64_t chunks = 0;
    // Of them, those scanned from a start of their own beside the others; the rest
    // held no chunk start and went wholly through the scan in order, as heads.
    std::uint64_t apart = 0;
    // The rounds handed to the workers, their parts in all (a scan a chunk, and a
    // merge a round but the first) and the most parts of one round.
    std::uint64_t rounds = 0;
    std::uint64_t parts = 0;
    std::uint64_t widestRound = 0;

    bool operator==(const ScanCut&) const = default;
};

} // namespace telsom
