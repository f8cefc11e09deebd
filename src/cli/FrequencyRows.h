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

// The folded table's entries in the order the frequency list shows them. The list
// holds marked texts ("de (3x)") and the table plain words with counts; matching
// the list's items against the table's marked texts keeps the list's collation
// order without parsing marks back out of the items.
// Views into l's state: valid until l changes.
std::vector<FrequencyRow> FrequencyRows(const Letter& l);

} // namespace telsom::cli
