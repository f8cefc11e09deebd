#include "../analysis/Letter.h"

#include "ListEntry.h"

#include "../../platform/BigAllocator.h"
#include "../../platform/Latin1SortKeys.h"
#include "../../platform/LowerCase.h"
#include "../../platform/ReleaseMemory.h"
#include "../../platform/SideBySide.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <numeric>
#include <utility>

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

// Below this many texts a second thread costs more than it saves.
constexpr std::size_t kParallelTexts = 20000;

// Ends the primary weights in a sort key: texts with the same bytes before it differ
// in accents at most.
constexpr char kLevelSeparator = '\x01';
static_assert(Latin1SortKeys::kLevelSeparator == kLevelSeparator);

// True when no character of the text can sort at or below the blank: printable
// ASCII and Latin-1 (every character a scanned word or number holds). Characters
// ignored by the collation would be harmless too, but need no special case here.
bool SortsAboveBlank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) {
        return (c > 0x20 && c < 0x7F) || (c > 0xA0 && c <= 0xFF);
    });
}

// The one character whose lower-casing changes more than its case: the collation
// weighs its dot as an accent, so a raw text holding it sorts apart from the entry
// it folds into.
bool HoldsCapitalIWithDot(std::u16string_view text) {
    return text.find(u'\u0130') != std::u16string_view::npos;
}

// An entry that sorts by a raw form of its own instead of its text.
struct KeyForm {
    std::size_t entry;
    std::u16string_view form;
};

// Sorts by head with a radix sort, a byte at a time from the last (a byte that every
// head has alike is skipped), then each run of equal heads by less: the heads decide
// nearly every comparison that a comparison sort would make.
template <typename Less> void SortByHead(Keyed* first, Keyed* last, Less less) {
    const auto n = static_cast<std::size_t>(last - first);
    constexpr std::size_t kRadixFrom = 1024; // below this a comparison sort is as fast
    if (n < kRadixFrom) {
        std::sort(first, last, less);
        return;
    }
    std::array<std::array<std::size_t, 256>, 8> counts{};
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t b = 0; b < 8; ++b) ++counts[b][(first[i].head >> (8 * b)) & 0xFF];
    BigVector<Keyed> scratch(n);
    Keyed* from = first;
    Keyed* to = scratch.data();
    for (std::size_t b = 0; b < 8; ++b) {
        std::array<std::size_t, 256>& count = counts[b];
        if (count[(from[0].head >> (8 * b)) & 0xFF] == n) continue;
        std::size_t at = 0;
        for (std::size_t& c : count) at += std::exchange(c, at);
        for (std::size_t i = 0; i < n; ++i) to[count[(from[i].head >> (8 * b)) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != first) std::copy(from, from + n, first);
    for (std::size_t a = 0, b = 0; a < n; a = b) {
        for (b = a + 1; b < n && first[b].head == first[a].head;) ++b;
        if (b - a > 1) std::sort(first + a, first + b, less);
    }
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
//
// The fold of a large text takes seconds (2.2 s for the 2.1 M entries of a 1 GB text,
// on two busy cores): progress may stop it between its stages.
void Letter::BuildWordList(ScanProgress* progress) {
    CheckStop(progress);
    AnalysisState& s = State;
    s.WordTable.release();
    s.WordCounts.clear();
    s.UniqueCount = 0;

    // Each raw text counts towards its lower-cased form: itself when it has no upper
    // case, else the raw text equal to its lower-cased form, else a new text. The
    // lookups only read the pool, so the two halves of it are looked up side by side.
    BigVector<std::uint64_t> occurrences = Words.Occurrences();
    StringPool raw = Words.TakePool();
    raw.Index(); // a list built by an earlier fold is not indexed yet
    ReleaseFreeHeap(); // the raw list's log stays, for the arrays below
    constexpr std::size_t kDropped = SIZE_MAX;  // empty: counted nowhere
    constexpr std::size_t kNewForm = SIZE_MAX - 1;
    struct NewForm {
        StringPool::Id id;
        std::u16string text;
    };
    BigVector<std::size_t> target(raw.Size());
    BigVector<NewForm> newForms[2];
    std::vector<StringPool::Id> dotted[2]; // raw texts holding the capital I with dot
    auto resolve = [&](StringPool::Id from, StringPool::Id to, BigVector<NewForm>& found,
                       std::vector<StringPool::Id>& dots) {
        std::u16string lowered;
        for (StringPool::Id id = from; id < to; ++id) {
            const std::u16string_view text = raw.Text(id);
            target[id] = text.empty() || occurrences[id] == 0 ? kDropped : id;
            if (target[id] == kDropped || !MayHaveUpperCase(text)) continue;
            lowered = LowerCase(text);
            if (lowered == text) continue;
            if (HoldsCapitalIWithDot(text)) dots.push_back(id);
            if (const auto same = raw.Lookup(lowered)) {
                target[id] = *same;
            } else {
                target[id] = kNewForm;
                found.push_back({id, lowered});
            }
        }
    };
    const auto size = static_cast<StringPool::Id>(raw.Size());
    if (raw.Size() >= kParallelTexts) {
        // Blocks of ids go to whichever half is free: the later ids, rarer words, hold
        // more capitals to map, and a cut in the middle left one half waiting.
        constexpr std::size_t kBlock = 4096;
        std::atomic<std::size_t> next{0};
        auto resolveBlocks = [&](BigVector<NewForm>& found, std::vector<StringPool::Id>& dots) {
            for (std::size_t from; (from = next.fetch_add(kBlock)) < size;)
                resolve(static_cast<StringPool::Id>(from),
                        static_cast<StringPool::Id>(std::min<std::size_t>(size, from + kBlock)),
                        found, dots);
        };
        RunSideBySide([&] { resolveBlocks(newForms[0], dotted[0]); },
                      [&] { resolveBlocks(newForms[1], dotted[1]); });
    } else {
        resolve(0, size, newForms[0], dotted[0]);
    }
    CheckStop(progress);
    // The raw texts are looked up no more: the pages of their table serve the arrays
    // that follow.
    raw.DropLookups();
    StringPool extra; // lower-cased forms that never occurred as such, in order of id
    for (std::size_t a = 0, b = 0; a < newForms[0].size() || b < newForms[1].size();) {
        const bool first = b == newForms[1].size() ||
                           (a < newForms[0].size() && newForms[0][a].id < newForms[1][b].id);
        const NewForm& form = first ? newForms[0][a++] : newForms[1][b++];
        target[form.id] = raw.Size() + extra.Intern(form.text);
    }
    for (BigVector<NewForm>& forms : newForms) Release(forms);
    extra.DropLookups();
    BigVector<std::int64_t> counts(raw.Size() + extra.Size(), 0);
    for (StringPool::Id id = 0; id < size; ++id)
        if (target[id] != kDropped) counts[target[id]] += static_cast<std::int64_t>(occurrences[id]);

    // The table follows the collated raw list: an entry stands where the first of its
    // raw forms stands. Forms that differ in case only share the entry's sort key; a
    // form with the dotted capital I has one of its own, and where that is the least
    // of its entry's forms, the entry sorts by it.
    std::vector<std::pair<std::size_t, StringPool::Id>> dottedFirst; // by target
    if (!dotted[0].empty() || !dotted[1].empty()) {
        std::vector<std::size_t> targets;
        for (const auto& ids : dotted)
            for (const StringPool::Id id : ids) targets.push_back(target[id]);
        std::sort(targets.begin(), targets.end());
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
        constexpr StringPool::Id kNoForm = UINT32_MAX;
        std::vector<StringPool::Id> leastForm(targets.size(), kNoForm);
        for (StringPool::Id id = 0; id < size; ++id) {
            const auto at = std::lower_bound(targets.begin(), targets.end(), target[id]);
            if (at == targets.end() || *at != target[id]) continue;
            StringPool::Id& least = leastForm[static_cast<std::size_t>(at - targets.begin())];
            if (least == kNoForm) {
                least = id;
                continue;
            }
            const int order = collation_.Compare(raw.Text(id), raw.Text(least));
            if (order < 0 || (order == 0 && raw.Text(id) < raw.Text(least))) least = id;
        }
        for (std::size_t k = 0; k < targets.size(); ++k)
            if (HoldsCapitalIWithDot(raw.Text(leastForm[k])))
                dottedFirst.emplace_back(targets[k], leastForm[k]);
    }
    Release(target);
    Release(occurrences);

    // The pools' indexes go before the sort keys are made; their texts stay, seen
    // through views, until the table has its own copies.
    const auto used = static_cast<std::size_t>(
        std::count_if(counts.begin(), counts.end(), [](std::int64_t n) { return n > 0; }));
    BigVector<std::u16string_view> texts;
    BigVector<std::int64_t> totals;
    texts.reserve(used);
    totals.reserve(used);
    std::vector<KeyForm> keyForms; // by entry
    auto nextDotted = dottedFirst.begin();
    // Table keys where every text allows them (a scanned text always does): they sort
    // as the collation's own keys do at a fraction of the cost, but do not mix with
    // them. A form with the dotted capital I is beyond the table.
    const Latin1SortKeys* table = dottedFirst.empty() ? Latin1SortKeys::Get() : nullptr;
    for (std::size_t t = 0; t < counts.size(); ++t) {
        if (counts[t] == 0) continue;
        if (nextDotted != dottedFirst.end() && nextDotted->first == t)
            keyForms.push_back({texts.size(), raw.Text((nextDotted++)->second)});
        texts.push_back(t < raw.Size() ? raw.Text(static_cast<StringPool::Id>(t))
                                       : extra.Text(static_cast<StringPool::Id>(t - raw.Size())));
        totals.push_back(counts[t]);
        if (table && !table->Covers(texts.back())) table = nullptr;
    }
    // An entry's mark adds only a blank, brackets, digits and an x, which the table
    // covers.
    auto appendKey = [&](const Collation& collation, std::u16string_view text, auto& out) {
        if (table)
            table->Append(text, out);
        else
            collation.AppendSortKey(text, out);
    };
    raw.DropIndex();
    extra.DropIndex();
    Release(counts);
    ReleaseFreeHeap();
    CheckStop(progress);

    // The table follows the collated raw list: case-insensitive order, ties by code
    // units so that the result never depends on the order of arrival. Sort keys go
    // into one buffer: a string each would double the fold's memory.
    // A secondary-strength key of Latin text takes about two bytes a character; a
    // close reserve spares the buffer's doubling at the fold's busiest moment.
    //
    // The texts are cut in two halves that get their keys and their sort on two
    // threads (the second with a collator of its own), then the halves are merged.
    struct Half {
        BigBytes keys;
        BigVector<std::size_t> start;
        std::size_t from = 0;
        bool safe = true; // every text SortsAboveBlank
        std::string_view Key(std::size_t i) const {
            return std::string_view(keys).substr(start[i - from], start[i - from + 1] - start[i - from]);
        }
    };
    const std::size_t middle = texts.size() / 2;
    Half halves[2];
    halves[1].from = middle;
    auto keyOf = [&](std::size_t i) { return halves[i >= middle].Key(i); };
    // The raw form entry i sorts by, if not its own text.
    auto keyForm = [&](std::size_t i) -> const KeyForm* {
        if (keyForms.empty()) return nullptr;
        const auto at = std::lower_bound(keyForms.begin(), keyForms.end(), i,
                                         [](const KeyForm& f, std::size_t e) { return f.entry < e; });
        return at != keyForms.end() && at->entry == i ? &*at : nullptr;
    };
    auto before = [&](const Keyed& a, const Keyed& b) {
        if (a.head != b.head) return a.head < b.head;
        if (const int k = keyOf(a.index).compare(keyOf(b.index)); k != 0) return k < 0;
        return texts[a.index] < texts[b.index];
    };
    BigVector<Keyed> sorted(texts.size());
    auto keyAndSort = [&](const Collation& collation, Half& half, std::size_t to) {
        std::size_t units = 0;
        for (std::size_t i = half.from; i < to; ++i) {
            units += texts[i].size();
            half.safe = half.safe && SortsAboveBlank(texts[i]);
        }
        half.keys.reserve(units * 2 + (to - half.from) * 4);
        half.start.assign(to - half.from + 1, 0);
        for (std::size_t i = half.from; i < to; ++i) {
            const KeyForm* own = keyForm(i);
            appendKey(collation, own ? own->form : texts[i], half.keys);
            half.start[i - half.from + 1] = half.keys.size();
        }
        for (std::size_t i = half.from; i < to; ++i)
            sorted[i] = {Head(half.Key(i)), static_cast<std::uint32_t>(i)};
        SortByHead(sorted.data() + half.from, sorted.data() + to, before);
    };
    if (texts.size() >= kParallelTexts) {
        RunSideBySide([&] { keyAndSort(collation_, halves[0], middle); },
                      [&] {
                          const Collation own;
                          keyAndSort(own, halves[1], texts.size());
                      });
    } else {
        keyAndSort(collation_, halves[0], middle);
        keyAndSort(collation_, halves[1], texts.size());
    }
    CheckStop(progress);
    // The two sorted halves are merged from both ends at once: the texts are distinct,
    // so the smaller half of the result comes from the fronts and the larger half
    // from the backs, whatever the runs hold.
    if (texts.size() >= kParallelTexts) {
        const std::size_t n = sorted.size();
        const std::size_t low = n / 2;
        BigVector<Keyed> merged(n);
        RunSideBySide(
            [&] {
                std::size_t a = 0, b = middle;
                for (std::size_t k = 0; k < low; ++k)
                    merged[k] = b == n || (a < middle && before(sorted[a], sorted[b])) ? sorted[a++]
                                                                                       : sorted[b++];
            },
            [&] {
                std::size_t a = middle, b = n; // one past the next candidate of each run
                for (std::size_t k = n; k-- > low;)
                    merged[k] = b == middle || (a > 0 && before(sorted[b - 1], sorted[a - 1]))
                                    ? sorted[--a]
                                    : sorted[--b];
            });
        sorted = std::move(merged);
    } else {
        std::inplace_merge(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(middle),
                           sorted.end(), before);
    }
    BigVector<std::uint32_t> order(sorted.size());
    for (std::size_t p = 0; p < sorted.size(); ++p) order[p] = sorted[p].index;
    CheckStop(progress);

    auto buildTable = [&] {
        std::size_t tableUnits = 0;
        for (const std::u16string_view text : texts) tableUnits += text.size();
        s.WordTable.reserve(order.size(), tableUnits);
        s.WordCounts.reserve(order.size());
        // The texts are read in sorted order, scattered in memory: their views and
        // then their units are fetched a few entries ahead.
        constexpr std::size_t kViewsAhead = 16;
        constexpr std::size_t kTextsAhead = 8;
        for (std::size_t p = 0; p < order.size(); ++p) {
            if (p + kViewsAhead < order.size()) {
                __builtin_prefetch(&texts[order[p + kViewsAhead]]);
                __builtin_prefetch(&totals[order[p + kViewsAhead]]);
            }
            if (p + kTextsAhead < order.size()) __builtin_prefetch(texts[order[p + kTextsAhead]].data());
            s.WordTable.push_back(texts[order[p]]);
            s.WordCounts.push_back(totals[order[p]]);
        }
    };

    // The list's own order is that of the entry texts, marks included: an accent
    // weighs less than the mark's digits, so "acht (9x)" follows "ácht (2x)". A mark
    // starts with a blank, which sorts below every character a safe text holds, so
    // the marks can only reorder texts of equal primary weights: those stand side by
    // side in the table, and only such a run with a marked entry needs entry keys.
    // Any other text (a pasted piece may hold a vertical tab, say) sorts the whole
    // list by entry keys.
    //
    // Worked out beside the table, from the same texts and counts in table order.
    auto count = [&](std::size_t p) { return totals[order[p]]; };
    auto entry = [&](std::size_t p) { return ListEntry(texts[order[p]], count(p)); };
    // Two keys have the same primary weights when they agree up to the first level
    // separator. Mostly decided by the key heads, which lie in order (the keys
    // themselves lie scattered in memory), a word at a time: sorted neighbours share
    // long prefixes.
    auto samePrimary = [&](std::size_t x, std::size_t y) {
        const std::uint64_t hx = sorted[x].head;
        const std::uint64_t diff = hx ^ sorted[y].head;
        const int agreed = diff == 0 ? 8 : std::countl_zero(diff) / 8; // leading bytes
        // The separator bytes of hx, as the top bit of each (exact: no carry crosses
        // a byte).
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
        const std::uint64_t t = hx ^ (0x0101010101010101ULL * static_cast<unsigned char>(kLevelSeparator));
        const std::uint64_t separators = ~(((t & kLow7) + kLow7) | t | kLow7);
        const int firstSeparator = separators == 0 ? 8 : std::countl_zero(separators) / 8;
        if (firstSeparator < agreed) return true;
        if (agreed < 8) return false;
        const std::string_view a = keyOf(order[x]).substr(8);
        const std::string_view b = keyOf(order[y]).substr(8);
        const auto end = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first;
        return std::find(a.begin(), end, kLevelSeparator) != end;
    };
    BigVector<std::uint32_t> listed(order.size());
    auto orderEntries = [&] {
        std::string markedKeys;
        std::vector<std::size_t> markedStart;
        const bool safe = halves[0].safe && halves[1].safe;
        std::iota(listed.begin(), listed.end(), std::uint32_t{0});
        for (std::size_t a = 0, b = 0; a < order.size(); a = b) {
            b = a + 1;
            if (safe)
                while (b < order.size() && samePrimary(b - 1, b)) ++b;
            else
                b = order.size();
            if (b - a < 2) continue;
            bool marked = false;
            for (std::size_t p = a; p < b && !marked; ++p) marked = count(p) >= 2;
            if (!marked) continue;
            markedKeys.clear();
            markedStart.assign(b - a + 1, 0);
            for (std::size_t p = a; p < b; ++p) {
                if (count(p) < 2 && !keyForm(order[p]))
                    markedKeys += keyOf(order[p]);
                else
                    appendKey(collation_, entry(p), markedKeys);
                markedStart[p - a + 1] = markedKeys.size();
            }
            auto entryKey = [&](std::uint32_t p) {
                return std::string_view(markedKeys)
                    .substr(markedStart[p - a], markedStart[p - a + 1] - markedStart[p - a]);
            };
            std::stable_sort(listed.begin() + a, listed.begin() + b,
                             [&](std::uint32_t x, std::uint32_t y) { return entryKey(x) < entryKey(y); });
        }
    };
    if (order.size() >= kParallelTexts) {
        RunSideBySide(buildTable, orderEntries);
    } else {
        buildTable();
        orderEntries();
    }
    Release(texts);
    Release(totals);
    raw.Clear();
    extra.Clear();

    // Done with the keys before the list grows again.
    Release(sorted);
    for (Half& half : halves) {
        Release(half.keys);
        Release(half.start);
    }
    Release(order);
    ReleaseFreeHeap();
    CheckStop(progress);

    // The entries are distinct: they go in without a lookup each, in batches, into
    // room made once (a growing list would copy itself and touch fresh memory at
    // each doubling).
    Words.SetSorted(false);
    Words.ReserveAppended(listed.size());
    constexpr std::size_t kBatch = 4096;
    std::u16string batch;
    std::vector<std::size_t> ends;
    std::vector<std::u16string_view> views;
    for (std::size_t k = 0; k < listed.size(); k += kBatch) {
        batch.clear();
        ends.clear();
        for (std::size_t q = k; q < listed.size() && q < k + kBatch; ++q) {
            const std::size_t p = listed[q];
            const std::int64_t n = s.WordCounts[p];
            ++s.UniqueCount;
            if (n >= 2) s.DuplicateCount += n - 1;
            AppendListEntry(batch, s.WordTable[p], n);
            ends.push_back(batch.size());
        }
        views.clear();
        std::size_t start = 0;
        for (const std::size_t end : ends) {
            views.emplace_back(batch.data() + start, end - start);
            start = end;
        }
        Words.AddDistinct(views.data(), views.size());
    }
    // The entries stand in their collation order already, unless some sort by a form
    // with the dotted capital I: those the list puts in place itself.
    if (keyForms.empty())
        Words.SetSortedInOrder();
    else
        Words.SetSorted(true);
    ReleaseFreeMemory();
}

} // namespace telsom
