#pragma once

#include "scan/WordTally.h"

#include "platform/system/Workers.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace telsom {

// The words of a text, merged from the tallies of the workers that scanned it.
struct MergedWords {
    // Every distinct spelling once, in order of first arrival in the text, with its
    // count over all tallies. The texts point into the tallies, which must outlive
    // them, and are followed by readable memory up to WordTally::kPadded bytes.
    std::vector<std::string_view> texts;
    std::vector<std::uint64_t> counts;
    // Asked for: ranks[t][e] is the place in texts of entry e of tally t.
    std::vector<std::vector<std::uint32_t>> ranks;
};

// The merge, in three passes side by side and without locks: each tally's entries
// are cut into shards by their hash; each shard is merged by one worker, which
// adds up the counts of equal spellings and keeps the earliest first position; then
// the merged spellings are put in order of first position, in ranges of positions
// that are each sorted by one worker. Positions are unique (one occurrence is the
// first of one spelling at most), so the order is the one a single scan would give.
// The tallies are sealed first.
MergedWords MergeTallies(const std::vector<WordTally*>& tallies, const Workers& workers,
                         bool wantRanks);

} // namespace telsom
