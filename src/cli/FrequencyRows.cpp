/*
 * Pairs each listed word with its count by following the row order into the word and count tables.
 */
#include "cli/FrequencyRows.h"

#include "letter/analysis/Letter.h"

#include <stdexcept>

namespace telsom::cli {

std::vector<FrequencyRow> FrequencyRows(const Letter& l) {
    const AnalysisState& s = l.State;
    // Only the number of rows is compared, not their text.
    if (s.ListRows.size() != l.Words.ItemCount())
        throw std::logic_error("the word list is not the frequency list of the last fold");
    std::vector<FrequencyRow> rows;
    rows.reserve(s.ListRows.size());
    for (const std::uint32_t entry : s.ListRows)
        rows.push_back({s.WordTable[entry], s.WordCounts[entry]});
    return rows;
}

} // namespace telsom::cli
