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

// A sort key's first eight bytes as a number: comparing these first keeps the sorts
// in one compact array, and most comparisons never touch the key buffer.
struct Keyed {
    std::uint64_t head;
    std::uint32_t index;
};

// Ends the primary weights in a sort key: texts with the same bytes before it differ
// in accents at most.
constexpr char kLevelSeparator = '\x01';

// True when no character of the text can sort at or below the blank: printable
// ASCII and Latin-1 (every character a scanned word or number holds). Characters
// ignored by the collation would be harmless too, but need no special case here.
bool SortsAboveBlank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) {
        return (c > 0x20 && c < 0x7F) || (c > 0xA0 && c <= 0xFF);
    });
}

std::uint64_t Head(std::string_view key) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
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

    // The distinct lower-cased texts leave the pools first, so that the raw texts are
    // gone before the sort keys are made: the two never take memory at once.
    const auto used = static_cast<std::size_t>(
        std::count_if(counts.begin(), counts.end(), [](std::int64_t n) { return n > 0; }));
    std::vector<std::u16string> texts;
    std::vector<std::int64_t> totals;
    texts.reserve(used);
    totals.reserve(used);
    for (std::size_t t = 0; t < counts.size(); ++t) {
        if (counts[t] == 0) continue;
        texts.emplace_back(t < raw.Size() ? raw.Text(static_cast<StringPool::Id>(t))
                                          : extra.Text(static_cast<StringPool::Id>(t - raw.Size())));
        totals.push_back(counts[t]);
    }
    raw.Clear();
    extra.Clear();
    Release(counts);
    ReleaseFreeMemory();

    // The table follows the collated raw list: case-insensitive order, ties by code
    // units so that the result never depends on the order of arrival. Sort keys go
    // into one buffer: a string each would double the fold's memory.
    // A secondary-strength key of Latin text takes about two bytes a character; a
    // close reserve spares the buffer's doubling at the fold's busiest moment.
    std::size_t units = 0;
    for (const std::u16string& t : texts) units += t.size();
    std::string keys;
    keys.reserve(units * 2 + texts.size() * 4);
    std::vector<std::size_t> keyStart(texts.size() + 1, 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        keys += collation_.SortKey(texts[i]);
        keyStart[i + 1] = keys.size();
    }
    auto keyOf = [&](std::uint32_t i) {
        return std::string_view(keys).substr(keyStart[i], keyStart[i + 1] - keyStart[i]);
    };
    std::vector<Keyed> sorted(texts.size());
    for (std::uint32_t i = 0; i < texts.size(); ++i) sorted[i] = {Head(keyOf(i)), i};
    std::sort(sorted.begin(), sorted.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.head != b.head) return a.head < b.head;
        if (const int k = keyOf(a.index).compare(keyOf(b.index)); k != 0) return k < 0;
        return texts[a.index] < texts[b.index];
    });
    std::vector<std::uint32_t> order(sorted.size());
    for (std::size_t p = 0; p < sorted.size(); ++p) order[p] = sorted[p].index;

    s.WordTable.reserve(order.size());
    s.WordCounts.reserve(order.size());
    for (const std::uint32_t i : order) {
        s.WordTable.push_back(std::move(texts[i]));
        s.WordCounts.push_back(totals[i]);
    }
    Release(texts);
    Release(totals);

    // The list's own order is that of the entry texts, marks included: an accent
    // weighs less than the mark's digits, so "acht (9x)" follows "ácht (2x)". A mark
    // starts with a blank, which sorts below every character a safe text holds, so
    // the marks can only reorder texts of equal primary weights: those stand side by
    // side in the table, and only such a run with a marked entry needs entry keys.
    // Any other text (a pasted piece may hold a vertical tab, say) sorts the whole
    // list by entry keys.
    auto entry = [&](std::size_t p) {
        const std::int64_t n = s.WordCounts[p];
        return n < 2 ? s.WordTable[p] : s.WordTable[p] + u" (" + DecimalText(n) + u"x)";
    };
    auto primary = [&](std::size_t p) {
        const std::string_view key = keyOf(order[p]);
        return key.substr(0, key.find(kLevelSeparator));
    };
    const bool safe = std::all_of(s.WordTable.begin(), s.WordTable.end(), SortsAboveBlank);
    std::vector<std::uint32_t> listed(order.size());
    std::iota(listed.begin(), listed.end(), std::uint32_t{0});
    std::string markedKeys;
    std::vector<std::size_t> markedStart;
    for (std::size_t a = 0, b = 0; a < order.size(); a = b) {
        b = a + 1;
        if (safe)
            while (b < order.size() && primary(b) == primary(a)) ++b;
        else
            b = order.size();
        if (b - a < 2 ||
            std::none_of(s.WordCounts.begin() + a, s.WordCounts.begin() + b,
                         [](std::int64_t n) { return n >= 2; }))
            continue;
        markedKeys.clear();
        markedStart.assign(b - a + 1, 0);
        for (std::size_t p = a; p < b; ++p) {
            markedKeys += s.WordCounts[p] < 2 ? std::string(keyOf(order[p]))
                                              : collation_.SortKey(entry(p));
            markedStart[p - a + 1] = markedKeys.size();
        }
        auto entryKey = [&](std::uint32_t p) {
            return std::string_view(markedKeys)
                .substr(markedStart[p - a], markedStart[p - a + 1] - markedStart[p - a]);
        };
        std::stable_sort(listed.begin() + a, listed.begin() + b,
                         [&](std::uint32_t x, std::uint32_t y) { return entryKey(x) < entryKey(y); });
    }

    // Done with the keys before the list grows again.
    Release(sorted);
    Release(keys);
    Release(keyStart);
    Release(markedKeys);
    Release(markedStart);
    Release(order);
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
