#include "../analysis/Letter.h"

#include "../../platform/LowerCase.h"
#include "../../platform/Utf.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace telsom {

// Folds the raw list into one entry per distinct lower-cased text, marked " (Nx)"
// when it occurred N >= 2 times. The raw list already holds each distinct raw text
// once with its count, so this costs one lower-casing and one sort key per distinct
// text and one sort: O(n + u log u) for n items and u distinct texts.
void Letter::BuildWordList() {
    AnalysisState& s = State;
    s.WordTable.clear();
    s.WordCounts.clear();
    s.UniqueCount = 0;

    // Lower-case each distinct raw text and add up the counts of the raw texts that
    // lower-case alike. Empty items are dropped and counted nowhere.
    const StringPool& raw = Words.Pool();
    const std::vector<std::uint64_t> occurrences = Words.Occurrences();
    StringPool folded;
    std::vector<std::int64_t> counts;
    std::u16string lowered;
    for (StringPool::Id id = 0; id < raw.Size(); ++id) {
        const std::u16string_view text = raw.Text(id);
        const std::uint64_t n = occurrences[id];
        if (text.empty() || n == 0) continue;
        lowered = LowerCase(text);
        const StringPool::Id f = folded.Intern(lowered);
        if (f == counts.size()) counts.push_back(0);
        counts[f] += static_cast<std::int64_t>(n);
    }

    // The table follows the collated raw list: case-insensitive order, ties by code
    // units so the result never depends on the order of arrival.
    std::vector<std::string> keys(folded.Size());
    for (StringPool::Id f = 0; f < folded.Size(); ++f)
        keys[f] = collation_.SortKey(folded.Text(f));
    std::vector<StringPool::Id> order(folded.Size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](StringPool::Id a, StringPool::Id b) {
        if (const int k = keys[a].compare(keys[b]); k != 0) return k < 0;
        return folded.Text(a) < folded.Text(b);
    });

    s.WordTable.reserve(order.size());
    s.WordCounts.reserve(order.size());
    std::vector<std::u16string> entries;
    entries.reserve(order.size());
    for (const StringPool::Id f : order) {
        const std::int64_t n = counts[f];
        s.WordTable.emplace_back(folded.Text(f));
        s.WordCounts.push_back(n);
        ++s.UniqueCount;
        if (n < 2) {
            entries.emplace_back(folded.Text(f));
        } else {
            entries.push_back(std::u16string(folded.Text(f)) + u" (" + DecimalText(n) + u"x)");
            s.DuplicateCount += n - 1;
        }
    }

    Words.Clear();
    Words.SetSorted(true);
    Words.AddAll(entries);
}

} // namespace telsom
