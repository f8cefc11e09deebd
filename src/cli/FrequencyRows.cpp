#include "FrequencyRows.h"

#include "letter/analysis/Letter.h"
#include "letter/wordlist/ListEntry.h"
#include "platform/StringPool.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace telsom::cli {

std::vector<FrequencyRow> FrequencyRows(const Letter& l) {
    const auto& table = l.State.WordTable;
    const auto& counts = l.State.WordCounts;

    // The marked texts are distinct, as the table's words are. The pool's seeded hash
    // keeps words crafted to collide from making the matching quadratic.
    StringPool marked;
    std::vector<std::size_t> entryOf; // by the marked text's id: its index in the table
    entryOf.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].empty()) continue;
        const std::u16string text = ListEntry(table[i], counts[i]);
        const std::u16string_view view = text;
        StringPool::Id id;
        marked.AppendDistinct(&view, 1, &id);
        entryOf.push_back(i);
    }
    marked.Index();

    std::vector<FrequencyRow> rows;
    rows.reserve(l.Words.ItemCount());
    for (std::size_t i = 0; i < l.Words.ItemCount(); ++i) {
        const auto id = marked.Lookup(l.Words.Item(i));
        if (!id) throw std::logic_error("the word list is not the frequency list of the last fold");
        const std::size_t entry = entryOf[*id];
        rows.push_back({table[entry], counts[entry]});
    }
    return rows;
}

} // namespace telsom::cli
