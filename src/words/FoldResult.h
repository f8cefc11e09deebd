#pragma once

#include "words/TextTable.h"

#include "platform/memory/BigAllocator.h"

#include <cstdint>

namespace telsom {

// What the fold of a raw list leaves beside the frequency list: the table the views
// work on and the list's figures.
struct FoldResult {
    // The distinct lower-cased entries in the order of the collated raw list, and how
    // often each occurred. (Only first occurrences are kept: the emptied repeats carry
    // no information.)
    TextTable WordTable;
    BigVector<std::int64_t> WordCounts;
    // The frequency list's rows as the fold made them: row k shows table entry
    // ListRows[k], marked with its count. The list's order is not the table's: a
    // mark can move an entry past another of equal letters ("ácht (2x)" before
    // "acht (9x)").
    BigVector<std::uint32_t> ListRows;
    std::int64_t UniqueCount = 0;    // entries of the folded list
    std::int64_t DuplicateCount = 0; // occurrences beyond the first; the fold adds to it
};

} // namespace telsom
