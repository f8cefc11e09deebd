#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace telsom {
class Letter;
}

namespace telsom::cli {

struct FrequencyRow {
    std::u16string_view word; // lower-cased, without its count mark
    std::int64_t count;
};

// The folded table's entries in the order the frequency list shows them, as the fold
// left them (AnalysisState::ListRows): the words without their marks, with counts.
// Views into l's state: valid until l changes. Throws std::logic_error when the list
// is no longer the fold's (a view shown and not restored).
std::vector<FrequencyRow> FrequencyRows(const Letter& l);

} // namespace telsom::cli
