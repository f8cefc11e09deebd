#include "../analysis/Letter.h"

#include "../../platform/LowerCase.h"
#include "../../platform/ReleaseMemory.h"
#include "../../platform/Utf.h"

#include <algorithm>
#include <numeric>

namespace telsom {

namespace {

// True when LowerCase could change the text: an upper-case ASCII letter or anything
// beyond ASCII. Most words of a text are lower-case already and skip the mapping.
bool MayHaveUpperCase(std::u16string_view text) {
    for (const char16_t c : text)
        if ((c >= u'A' && c <= u'Z') || c >= 0x80) return true;
    return false;
}

} // namespace

// Folds the raw list into one entry per distinct lower-cased text, marked " (Nx)"
// when it occurred N >= 2 times. The raw list holds each distinct raw text once, so
// this costs one lower-casing and one sort key per distinct text and one sort:
// O(n + u log u) for n items and u distinct texts.
void Letter::BuildWordList() {
    AnalysisState& s = State;
    s.WordTable.clear();
    s.WordCounts.clear();
    s.UniqueCount = 0;

    // Each raw text counts towards its lower-cased form: itself when it has no upper
    // case, else the raw text equal to its lower-cased form, else a new text.
    std::vector<std::uint64_t> occurrences = Words.Occurrences();
    StringPool raw = Words.TakePool();
    ReleaseFreeMemory(); // the raw list's log
    StringPool extra; // lower-cased forms that never occurred as such
    std::vector<std::int64_t> counts(raw.Size(), 0);
    std::u16string lowered;
    for (StringPool::Id id = 0; id < raw.Size(); ++id) {
        const std::u16string_view text = raw.Text(id);
        const auto n = static_cast<std::int64_t>(occurrences[id]);
        if (text.empty() || n == 0) continue; // empty items are dropped, counted nowhere
        std::size_t target = id;
        if (MayHaveUpperCase(text)) {
            lowered = LowerCase(text);
            if (lowered != text) {
                if (const auto same = raw.Lookup(lowered)) {
                    target = *same;
                } else {
                    target = raw.Size() + extra.Intern(lowered);
                    if (target >= counts.size()) counts.push_back(0);
                }
            }
        }
        counts[target] += n;
    }
    Release(occurrences);
    auto textOf = [&](std::size_t t) {
        return t < raw.Size() ? raw.Text(static_cast<StringPool::Id>(t))
                              : extra.Text(static_cast<StringPool::Id>(t - raw.Size()));
    };

    // The table follows the collated raw list: case-insensitive order, ties by code
    // units so that the result never depends on the order of arrival. Sort keys go
    // into one buffer: a string each would double the fold's memory.
    std::vector<std::uint32_t> distinct;
    for (std::size_t t = 0; t < counts.size(); ++t)
        if (counts[t] > 0) distinct.push_back(static_cast<std::uint32_t>(t));
    std::string keys;
    std::vector<std::size_t> keyStart(distinct.size() + 1, 0);
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        keys += collation_.SortKey(textOf(distinct[i]));
        keyStart[i + 1] = keys.size();
    }
    std::vector<std::uint32_t> order(distinct.size());
    std::iota(order.begin(), order.end(), 0u);
    auto keyOf = [&](std::uint32_t i) {
        return std::string_view(keys).substr(keyStart[i], keyStart[i + 1] - keyStart[i]);
    };
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (const int k = keyOf(a).compare(keyOf(b)); k != 0) return k < 0;
        return textOf(distinct[a]) < textOf(distinct[b]);
    });

    s.WordTable.reserve(order.size());
    s.WordCounts.reserve(order.size());
    for (const std::uint32_t i : order) {
        s.WordTable.emplace_back(textOf(distinct[i]));
        s.WordCounts.push_back(counts[distinct[i]]);
    }

    // The list's own order is that of the entry texts, marks included: an accent
    // weighs less than the mark's digits, so "acht (9x)" follows "ácht (2x)". Only a
    // marked entry needs a key of its own; the list then receives the entries in
    // order and its sort finds nothing to do.
    auto entry = [&](std::size_t p) {
        const std::int64_t n = s.WordCounts[p];
        return n < 2 ? s.WordTable[p] : s.WordTable[p] + u" (" + DecimalText(n) + u"x)";
    };
    std::string markedKeys;
    std::vector<std::size_t> markedStart(order.size() + 1, 0);
    for (std::size_t p = 0; p < order.size(); ++p) {
        if (s.WordCounts[p] >= 2) markedKeys += collation_.SortKey(entry(p));
        markedStart[p + 1] = markedKeys.size();
    }
    auto entryKey = [&](std::uint32_t p) {
        if (s.WordCounts[p] < 2) return keyOf(order[p]);
        return std::string_view(markedKeys).substr(markedStart[p], markedStart[p + 1] - markedStart[p]);
    };
    std::vector<std::uint32_t> listed(order.size());
    std::iota(listed.begin(), listed.end(), 0u);
    std::stable_sort(listed.begin(), listed.end(), [&](std::uint32_t a, std::uint32_t b) {
        return entryKey(a) < entryKey(b);
    });

    // Done with the raw texts and the keys before the list grows again.
    raw.Clear();
    extra.Clear();
    Release(keys);
    Release(keyStart);
    Release(markedKeys);
    Release(markedStart);
    Release(order);
    Release(distinct);
    Release(counts);
    ReleaseFreeMemory();

    Words.SetSorted(false);
    Words.ReserveDistinct(listed.size());
    for (const std::uint32_t p : listed) {
        const std::int64_t n = s.WordCounts[p];
        ++s.UniqueCount;
        if (n >= 2) s.DuplicateCount += n - 1;
        Words.Add(entry(p));
    }
    Words.SetSorted(true);
    ReleaseFreeMemory();
}

} // namespace telsom
