#include "FrequencyRows.h"

#include "letter/analysis/Letter.h"
#include "letter/wordlist/ListEntry.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace telsom::cli {

std::vector<FrequencyRow> FrequencyRows(const Letter& l) {
    const auto& table = l.State.WordTable;
    const auto& counts = l.State.WordCounts;

    std::unordered_map<std::u16string, std::size_t> byEntry;
    byEntry.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].empty()) continue;
        byEntry.emplace(ListEntry(table[i], counts[i]), i);
    }

    std::vector<FrequencyRow> rows;
    rows.reserve(l.Words.Count());
    for (std::size_t i = 0; i < l.Words.Count(); ++i) {
        const auto found = byEntry.find(std::u16string(l.Words.Item(i)));
        if (found == byEntry.end())
            throw std::logic_error("the word list is not the frequency list of the last fold");
        rows.push_back({table[found->second], counts[found->second]});
    }
    return rows;
}

} // namespace telsom::cli
