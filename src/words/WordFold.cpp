#include "words/WordFold.h"

#include "words/ListEntry.h"
#include "words/RunCuts.h"
#include "words/SortRuns.h"

#include "platform/memory/BigAllocator.h"
#include "platform/memory/ReleaseMemory.h"
#include "platform/system/Workers.h"
#include "platform/text/Latin1SortKeys.h"
#include "platform/text/LowerCase.h"
#include "platform/text/SortKeys.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

Workers WorkersFor(std::size_t texts) {
    return Workers(texts >= kParallelTexts ? Workers::Available() : 1);
}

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

std::uint64_t Head(std::string_view key) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

// The fold of the raw list into the frequency list, one stage a function, run in
// order by Run. The raw list holds each distinct raw text once with its count, so the
// fold costs one lower-casing and one sort key per distinct text and one sort:
// O(n + u log u) for n items and u distinct texts.
//
// After each stage, Run frees what the later ones no longer read (each stage's Drop)
// and hands the freed heap back where the next stage makes large arrays: the fold
// runs at the scan's peak of memory, and the frequency list must find the room the
// raw list had.
class WordFold final {
  public:
    WordFold(FoldResult& result, WordList& words, const Collation& collation,
             BigVector<std::uint32_t>* rowOfRaw)
        : s_(result), words_(words), collation_(collation), rowOfRaw_(rowOfRaw) {}

    // Every stage in order; progress may stop the fold before each.
    void Run(ScanProgress* progress);

  private:
    void Count();
    void LowerCaseTexts();
    void CountEntries();
    void GatherEntries();
    void MakeKeys();
    void Sort();
    void Merge();
    void MapRawTexts();
    void MarkAndFillTable();
    void FillList();

    void DropAfterCount();
    void DropLookups();
    void DropCounting();
    void DropIndexes();
    void DropNothing() {}
    void DropSorting();
    void DropAll();

    // What the lower-casing of one block of ids found.
    struct NewForm {
        StringPool::Id id;
        std::u16string text;
    };
    struct Found {
        BigVector<NewForm> newForms;        // in order of id
        std::vector<StringPool::Id> dotted; // raw texts holding the capital I with dot
    };
    // The entries of one part of the keys, made on one thread: their keys in one
    // buffer (a string each would double the fold's memory), and where each starts.
    struct Part {
        BigBytes keys;
        BigVector<std::size_t> start;
        std::size_t from = 0;
        std::size_t to = 0;
        bool safe = true; // every text SortsAboveBlank
        std::string_view Key(std::size_t i) const {
            return std::string_view(keys).substr(start[i - from],
                                                 start[i - from + 1] - start[i - from]);
        }
    };
    static constexpr std::size_t kDropped = SIZE_MAX; // empty: counted nowhere
    static constexpr std::size_t kNewForm = SIZE_MAX - 1;

    void LowerCaseBlock(StringPool::Id from, StringPool::Id to, Found& found);
    void FindDottedKeyForms();
    void KeyPart(const Collation& collation, Part& part);
    void SortPart(const Part& part);
    void FillTable();
    void Mark();
    void MarkRange(std::size_t from, std::size_t to, bool whole, const Collation& collation);
    // Range counts for a stage over n rows in table order: more ranges than cores, so
    // that ranges of unequal cost even out.
    static std::size_t RangesFor(const Workers& workers) {
        return workers.Threads() == 1 ? 1 : std::size_t{workers.Threads()} * 4;
    }

    std::string_view KeyOf(std::size_t entry) const {
        std::size_t k = parts_.size() - 1; // a part a core: a short walk
        while (parts_[k].from > entry)
            --k;
        return parts_[k].Key(entry);
    }
    const KeyForm* KeyFormOf(std::size_t entry) const;
    bool Before(const Keyed& a, const Keyed& b) const;
    bool SamePrimary(std::size_t x, std::size_t y) const;
    std::int64_t CountAt(std::size_t p) const { return totals_[order_[p]]; }

    FoldResult& s_;
    WordList& words_;
    const Collation& collation_;
    BigVector<std::uint32_t>* rowOfRaw_; // asked for, or null

    // Count and lower-case: the raw texts, how often each occurred, and the entry
    // each counts towards (an id of raw_, or raw_.Size() plus an id of extra_).
    StringPool raw_;
    BigVector<std::uint64_t> occurrences_;
    // The arrays that a stage fills whole (target_, sorted_, order_) are made unset:
    // their fresh pages are zeroed once, by the system.
    BigRawVector<std::size_t> target_;
    StringPool extra_;         // lower-cased forms that never occurred as such, in order of id
    std::vector<Found> found_; // by block of ids
    BigVector<std::uint32_t> entryOfTarget_; // for rowOfRaw_: texts_'s index by target
    BigVector<std::int64_t> counts_;         // by target
    std::vector<std::pair<std::size_t, StringPool::Id>> dottedFirst_; // by target

    // Keys and sort: the entries in order of target, as views of the two pools.
    BigRawVector<std::u16string_view> texts_; // unset when grown: GatherEntries fills them
    BigRawVector<std::int64_t> totals_;
    std::vector<KeyForm> keyForms_; // by entry
    SortKeys keys_;
    std::vector<Part> parts_; // in order of entry
    BigRawVector<Keyed> sorted_;

    // Merge and mark: the entries in table order, and the table's rows in list order.
    BigRawVector<std::uint32_t> order_;
    BigVector<std::uint32_t> listed_;
};

// The raw list's distinct texts and how often each occurred: the list counted them as
// they came, so the fold starts from u texts, not from n items.
void WordFold::Count() {
    s_.WordTable.release();
    s_.WordCounts.clear();
    Release(s_.ListRows);
    s_.UniqueCount = 0;
    occurrences_ = words_.Occurrences();
    raw_ = words_.TakePool();
    raw_.Index(); // a list built by an earlier fold is not indexed yet
}

// Each raw text counts towards its lower-cased form: itself when it has no upper
// case, else the raw text equal to its lower-cased form, else a new text. The
// lookups only read the pool, so blocks of ids go to the cores, each block to
// whichever is free, since the later ids, rarer words, hold more capitals to map and
// a cut into equal parts left cores waiting.
void WordFold::LowerCaseTexts() {
    target_.resize(raw_.Size());
    const std::size_t size = raw_.Size();
    constexpr std::size_t kBlock = 4096;
    const std::size_t blocks = std::max<std::size_t>((size + kBlock - 1) / kBlock, 1);
    found_.resize(blocks);
    WorkersFor(size).Run(blocks, [&](std::size_t b) {
        LowerCaseBlock(static_cast<StringPool::Id>(b * kBlock),
                       static_cast<StringPool::Id>(std::min(size, (b + 1) * kBlock)), found_[b]);
    });
}

void WordFold::LowerCaseBlock(StringPool::Id from, StringPool::Id to, Found& found) {
    std::u16string lowered;
    for (StringPool::Id id = from; id < to; ++id) {
        const std::u16string_view text = raw_.Text(id);
        target_[id] = text.empty() || occurrences_[id] == 0 ? kDropped : id;
        if (target_[id] == kDropped || !MayHaveUpperCase(text)) continue;
        lowered = LowerCase(text);
        if (lowered == text) continue;
        if (HoldsCapitalIWithDot(text)) found.dotted.push_back(id);
        if (const auto same = raw_.Lookup(lowered)) {
            target_[id] = *same;
        } else {
            target_[id] = kNewForm;
            found.newForms.push_back({id, lowered});
        }
    }
}

// The new forms go into a pool of their own in order of raw id (the blocks' order),
// whichever thread found them, so that the result never depends on how the blocks
// were shared out.
void WordFold::CountEntries() {
    for (Found& f : found_) {
        for (const NewForm& form : f.newForms)
            target_[form.id] = raw_.Size() + extra_.Intern(form.text);
        Release(f.newForms); // as they go: the forms of a large text take megabytes
    }
    counts_.assign(raw_.Size() + extra_.Size(), 0);
    for (std::size_t id = 0; id < target_.size(); ++id)
        if (target_[id] != kDropped)
            counts_[target_[id]] += static_cast<std::int64_t>(occurrences_[id]);
    FindDottedKeyForms();
}

// The table follows the collated raw list: an entry stands where the first of its
// raw forms stands. Forms that differ in case only share the entry's sort key; a form
// with the dotted capital I has one of its own, and where that is the least of its
// entry's forms, the entry sorts by it. Rare, so every raw text is checked against
// the few entries concerned.
void WordFold::FindDottedKeyForms() {
    std::vector<std::size_t> targets;
    for (const Found& f : found_)
        for (const StringPool::Id id : f.dotted)
            targets.push_back(target_[id]);
    if (targets.empty()) return;
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    constexpr StringPool::Id kNoForm = UINT32_MAX;
    std::vector<StringPool::Id> leastForm(targets.size(), kNoForm);
    for (StringPool::Id id = 0; id < target_.size(); ++id) {
        const auto at = std::lower_bound(targets.begin(), targets.end(), target_[id]);
        if (at == targets.end() || *at != target_[id]) continue;
        StringPool::Id& least = leastForm[static_cast<std::size_t>(at - targets.begin())];
        if (least == kNoForm) {
            least = id;
            continue;
        }
        const int order = collation_.Compare(raw_.Text(id), raw_.Text(least));
        if (order < 0 || (order == 0 && raw_.Text(id) < raw_.Text(least))) least = id;
    }
    for (std::size_t k = 0; k < targets.size(); ++k)
        if (HoldsCapitalIWithDot(raw_.Text(leastForm[k])))
            dottedFirst_.emplace_back(targets[k], leastForm[k]);
}

// One sort key per entry. The entries are cut in parts, one a core, keyed side by
// side (each but the first with a collator of its own) and sorted apart, then
// merged: a sort key costs far more than a merge step. The pools' indexes go first;
// their texts stay, seen through views, until the table has its own copies.
void WordFold::MakeKeys() {
    const Workers workers = WorkersFor(texts_.size());
    const std::size_t n = texts_.size();
    parts_.resize(workers.Threads());
    for (std::size_t k = 0; k < parts_.size(); ++k) {
        parts_[k].from = Workers::Cut(n, parts_.size(), k);
        parts_[k].to = Workers::Cut(n, parts_.size(), k + 1);
    }
    sorted_.resize(n);
    workers.Run(parts_.size(), [&](std::size_t k) {
        if (k == 0) {
            KeyPart(collation_, parts_[k]);
        } else {
            const Collation own;
            KeyPart(own, parts_[k]);
        }
    });
}

// The targets with a count, in order, become the entries: cut into ranges of targets
// side by side, a first pass counts each range's entries, a second writes them at
// their place. Each range admits its texts to a copy of the keys' choice, and finds
// the few entries that sort by a form of their own in its share of dottedFirst_ (in
// order of target, so the ranges' finds join in order of entry).
void WordFold::GatherEntries() {
    const std::size_t targets = counts_.size();
    const Workers workers = WorkersFor(targets);
    const std::size_t ranges = RangesFor(workers);
    std::vector<std::size_t> starts(ranges + 1, 0);
    workers.Run(ranges, [&](std::size_t k) {
        starts[k + 1] = static_cast<std::size_t>(std::count_if(
            counts_.begin() + static_cast<std::ptrdiff_t>(Workers::Cut(targets, ranges, k)),
            counts_.begin() + static_cast<std::ptrdiff_t>(Workers::Cut(targets, ranges, k + 1)),
            [](std::int64_t n) { return n > 0; }));
    });
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    texts_.resize(starts[ranges]);
    totals_.resize(starts[ranges]);
    if (rowOfRaw_) entryOfTarget_.assign(targets, kNoRow);
    std::vector<SortKeys> choices(ranges, keys_);
    std::vector<std::vector<KeyForm>> forms(ranges);
    workers.Run(ranges, [&](std::size_t k) {
        const std::size_t from = Workers::Cut(targets, ranges, k);
        const std::size_t to = Workers::Cut(targets, ranges, k + 1);
        auto nextDotted = std::lower_bound(dottedFirst_.begin(), dottedFirst_.end(), from,
                                           [](const std::pair<std::size_t, StringPool::Id>& d,
                                              std::size_t t) { return d.first < t; });
        std::size_t entry = starts[k];
        for (std::size_t t = from; t < to; ++t) {
            if (counts_[t] == 0) continue;
            if (rowOfRaw_) entryOfTarget_[t] = static_cast<std::uint32_t>(entry);
            if (nextDotted != dottedFirst_.end() && nextDotted->first == t) {
                forms[k].push_back({entry, raw_.Text((nextDotted++)->second)});
                choices[k].Admit(forms[k].back().form);
            }
            texts_[entry] = t < raw_.Size()
                                ? raw_.Text(static_cast<StringPool::Id>(t))
                                : extra_.Text(static_cast<StringPool::Id>(t - raw_.Size()));
            totals_[entry] = counts_[t];
            choices[k].Admit(texts_[entry++]);
        }
    });
    for (std::size_t k = 0; k < ranges; ++k) {
        if (!choices[k].FromTable()) keys_ = choices[k];
        keyForms_.insert(keyForms_.end(), forms[k].begin(), forms[k].end());
    }
}

// A secondary-strength key of Latin text takes about two bytes a character; a close
// reserve spares the buffer's doubling at the fold's busiest moment.
void WordFold::KeyPart(const Collation& collation, Part& part) {
    std::size_t units = 0;
    for (std::size_t i = part.from; i < part.to; ++i) {
        units += texts_[i].size();
        part.safe = part.safe && SortsAboveBlank(texts_[i]);
    }
    part.keys.reserve(units * 2 + (part.to - part.from) * 4);
    part.start.assign(part.to - part.from + 1, 0);
    for (std::size_t i = part.from; i < part.to; ++i) {
        const KeyForm* own = KeyFormOf(i);
        keys_.Append(collation, own ? own->form : texts_[i], part.keys);
        part.start[i - part.from + 1] = part.keys.size();
    }
}

const KeyForm* WordFold::KeyFormOf(std::size_t entry) const {
    if (keyForms_.empty()) return nullptr;
    const auto at = std::lower_bound(keyForms_.begin(), keyForms_.end(), entry,
                                     [](const KeyForm& f, std::size_t e) { return f.entry < e; });
    return at != keyForms_.end() && at->entry == entry ? &*at : nullptr;
}

// Case-insensitive order, ties by code units so that the result never depends on the
// order of arrival.
bool WordFold::Before(const Keyed& a, const Keyed& b) const {
    if (a.head != b.head) return a.head < b.head;
    if (const int k = KeyOf(a.index).compare(KeyOf(b.index)); k != 0) return k < 0;
    return texts_[a.index] < texts_[b.index];
}

// Each part on a thread of its own, as it was keyed.
void WordFold::Sort() {
    WorkersFor(texts_.size()).Run(parts_.size(), [&](std::size_t k) { SortPart(parts_[k]); });
}

void WordFold::SortPart(const Part& part) {
    for (std::size_t i = part.from; i < part.to; ++i)
        sorted_[i] = {Head(part.Key(i)), static_cast<std::uint32_t>(i)};
    SortByHead(sorted_.data() + part.from, sorted_.data() + part.to,
               [this](const Keyed& a, const Keyed& b) { return Before(a, b); });
}

// The sorted parts merged two runs at a time, each merge cut into pieces for the
// cores (see MergeRuns).
void WordFold::Merge() {
    const std::size_t n = sorted_.size();
    std::vector<std::size_t> bounds;
    for (const Part& part : parts_)
        bounds.push_back(part.from);
    bounds.push_back(n);
    MergeRuns(sorted_, bounds, WorkersFor(n),
              [this](const Keyed& a, const Keyed& b) { return Before(a, b); });
    order_.resize(n);
    for (std::size_t p = 0; p < n; ++p)
        order_[p] = sorted_[p].index;
}

// Table row p holds entry order_[p]; a raw text's entry is that of its target.
void WordFold::MapRawTexts() {
    if (!rowOfRaw_) return;
    BigVector<std::uint32_t> rowOfEntry(order_.size());
    for (std::size_t p = 0; p < order_.size(); ++p)
        rowOfEntry[order_[p]] = static_cast<std::uint32_t>(p);
    rowOfRaw_->assign(target_.size(), kNoRow);
    for (std::size_t id = 0; id < target_.size(); ++id)
        if (target_[id] != kDropped && entryOfTarget_[target_[id]] != kNoRow)
            (*rowOfRaw_)[id] = rowOfEntry[entryOfTarget_[target_[id]]];
    Release(target_);
    Release(entryOfTarget_);
}

// The table and the list's own order read the same sorted entries and nothing of each
// other; each is made in ranges on all cores. The keys go once both are done, before
// the list grows again.
void WordFold::MarkAndFillTable() {
    FillTable();
    Mark();
}

// Ranges of the table order side by side: a first pass finds where each range's units
// start (one range alone needs none), a second copies the texts into place. The texts
// are read in sorted order, scattered in memory: their views and then their units are
// fetched a few entries ahead.
void WordFold::FillTable() {
    const std::size_t n = order_.size();
    const Workers workers = WorkersFor(n);
    const std::size_t ranges = RangesFor(workers);
    std::vector<std::size_t> starts(ranges + 1, 0);
    constexpr std::size_t kViewsAhead = 16;
    constexpr std::size_t kTextsAhead = 8;
    if (ranges == 1) {
        for (const std::u16string_view text : texts_)
            starts[1] += text.size();
    } else {
        workers.Run(ranges, [&](std::size_t k) {
            const std::size_t to = Workers::Cut(n, ranges, k + 1);
            std::size_t units = 0;
            for (std::size_t p = Workers::Cut(n, ranges, k); p < to; ++p) {
                if (p + kViewsAhead < to) __builtin_prefetch(&texts_[order_[p + kViewsAhead]]);
                units += texts_[order_[p]].size();
            }
            starts[k + 1] = units;
        });
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
    }
    s_.WordTable.ResizeUnset(n, starts[ranges]);
    s_.WordCounts.resize(n);
    workers.Run(ranges, [&](std::size_t k) {
        const std::size_t to = Workers::Cut(n, ranges, k + 1);
        std::size_t at = starts[k];
        for (std::size_t p = Workers::Cut(n, ranges, k); p < to; ++p) {
            if (p + kViewsAhead < to) {
                __builtin_prefetch(&texts_[order_[p + kViewsAhead]]);
                __builtin_prefetch(&totals_[order_[p + kViewsAhead]]);
            }
            if (p + kTextsAhead < to) __builtin_prefetch(texts_[order_[p + kTextsAhead]].data());
            at = s_.WordTable.Place(p, at, texts_[order_[p]]);
            s_.WordCounts[p] = totals_[order_[p]];
        }
    });
}

// The list's own order is that of the entry texts, marks included: an accent weighs
// less than the mark's digits, so "acht (9x)" follows "ácht (2x)". A mark starts with
// a blank, which sorts below every character a safe text holds, so the marks can only
// reorder texts of equal primary weights: those stand side by side in the table, and
// only such a run with a marked entry needs entry keys. Any other text (a pasted piece
// may hold a vertical tab, say), and an entry that sorts by a form with the dotted
// capital I, sort the whole list by entry keys: rare, and then the table's order says
// little about the list's. A mark adds only a blank, brackets, digits and an x, which
// the table keys cover: entry keys are of the kind the texts' keys are.
//
// listed_[q] is the table row that the list shows at q, worked out from the texts and
// counts in table order; entries with equal keys keep the table's order. No run
// reaches beyond its own, so ranges cut between runs are worked on side by side (the
// whole list is one run when it sorts by entry keys throughout), each with a collator
// of its own where the keys are the collation's.
void WordFold::Mark() {
    const bool whole = !keyForms_.empty() || std::any_of(parts_.begin(), parts_.end(),
                                                         [](const Part& p) { return !p.safe; });
    const std::size_t n = order_.size();
    listed_.resize(n);
    const Workers workers = whole ? Workers(1) : WorkersFor(n);
    const std::vector<std::size_t> cuts = CutBetweenRuns(
        n, RangesFor(workers), [this](std::size_t p) { return SamePrimary(p - 1, p); });
    workers.Run(cuts.size() - 1, [&](std::size_t k) {
        std::optional<Collation> own;
        if (k > 0 && !keys_.FromTable()) own.emplace();
        MarkRange(cuts[k], cuts[k + 1], whole, own ? *own : collation_);
    });
}

void WordFold::MarkRange(std::size_t from, std::size_t to, bool whole, const Collation& collation) {
    std::string markedKeys;
    std::vector<std::size_t> markedStart;
    std::iota(listed_.begin() + static_cast<std::ptrdiff_t>(from),
              listed_.begin() + static_cast<std::ptrdiff_t>(to), static_cast<std::uint32_t>(from));
    const std::size_t n = to;
    for (std::size_t a = from, b = from; a < n; a = b) {
        b = a + 1;
        if (whole)
            b = n;
        else
            while (b < n && SamePrimary(b - 1, b))
                ++b;
        if (b - a < 2) continue;
        bool byEntry = false;
        for (std::size_t p = a; p < b && !byEntry; ++p)
            byEntry = CountAt(p) >= 2 || KeyFormOf(order_[p]);
        if (!byEntry) continue;
        markedKeys.clear();
        markedStart.assign(b - a + 1, 0);
        for (std::size_t p = a; p < b; ++p) {
            if (CountAt(p) < 2 && !KeyFormOf(order_[p]))
                markedKeys += KeyOf(order_[p]);
            else
                keys_.Append(collation, ListEntry(texts_[order_[p]], CountAt(p)), markedKeys);
            markedStart[p - a + 1] = markedKeys.size();
        }
        auto entryKey = [&](std::uint32_t p) {
            return std::string_view(markedKeys)
                .substr(markedStart[p - a], markedStart[p - a + 1] - markedStart[p - a]);
        };
        std::stable_sort(
            listed_.begin() + static_cast<std::ptrdiff_t>(a),
            listed_.begin() + static_cast<std::ptrdiff_t>(b),
            [&](std::uint32_t x, std::uint32_t y) { return entryKey(x) < entryKey(y); });
    }
}

// True when the keys of table rows x and y have the same primary weights: they agree
// up to the first level separator. Mostly decided by the key heads, which lie in
// order (the keys themselves lie scattered in memory), a word at a time: sorted
// neighbours share long prefixes.
bool WordFold::SamePrimary(std::size_t x, std::size_t y) const {
    const std::uint64_t hx = sorted_[x].head;
    const std::uint64_t diff = hx ^ sorted_[y].head;
    const int agreed = diff == 0 ? 8 : std::countl_zero(diff) / 8; // leading bytes
    // The separator bytes of hx, as the top bit of each (exact: no carry crosses a
    // byte).
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t t =
        hx ^ (0x0101010101010101ULL * static_cast<unsigned char>(kLevelSeparator));
    const std::uint64_t separators = ~(((t & kLow7) + kLow7) | t | kLow7);
    const int firstSeparator = separators == 0 ? 8 : std::countl_zero(separators) / 8;
    if (firstSeparator < agreed) return true;
    if (agreed < 8) return false;
    const std::string_view a = KeyOf(order_[x]).substr(8);
    const std::string_view b = KeyOf(order_[y]).substr(8);
    const auto end = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first;
    return std::find(a.begin(), end, kLevelSeparator) != end;
}

// The entries are distinct: they go in without a lookup each, made in place in ranges
// side by side, into room made once (a growing list would copy itself and touch fresh
// memory at each doubling). The rows stay with the table, for those who read the list
// as entries and counts.
void WordFold::FillList() {
    const std::size_t n = listed_.size();
    s_.UniqueCount += static_cast<std::int64_t>(n);
    for (const std::int64_t count : s_.WordCounts)
        if (count >= 2) s_.DuplicateCount += count - 1;
    words_.SetSorted(false);
    words_.ReserveAppended(n);
    words_.AddDistinctMade(
        n, WorkersFor(n),
        [this](std::size_t q) {
            return ListEntryLength(s_.WordTable[listed_[q]].size(), s_.WordCounts[listed_[q]]);
        },
        [this](std::size_t q, char16_t* out) {
            WriteListEntry(out, s_.WordTable[listed_[q]], s_.WordCounts[listed_[q]]);
        });
    words_.SetSortedInOrder();
    s_.ListRows = std::move(listed_);
}

// What each stage leaves that no later stage reads. ------------------------------

// The raw list's log stays, for the arrays below.
void WordFold::DropAfterCount() {
    ReleaseFreeHeap();
}

// The raw texts are looked up no more: the pages of their table serve the arrays
// that follow.
void WordFold::DropLookups() {
    raw_.DropLookups();
}

void WordFold::DropCounting() {
    extra_.DropLookups();
    Release(found_);
    if (!rowOfRaw_) Release(target_); // else until MapRawTexts
    Release(occurrences_);
}

// The pools' indexes go before the keys are made; their texts stay, seen through
// views, until the table has its own copies.
void WordFold::DropIndexes() {
    raw_.DropIndex();
    extra_.DropIndex();
    Release(counts_);
    ReleaseFreeHeap();
}

// The keys go once the table and the rows are made, before the list grows again.
void WordFold::DropSorting() {
    Release(texts_);
    Release(totals_);
    raw_.Clear();
    extra_.Clear();
    Release(sorted_);
    parts_.clear();
    parts_.shrink_to_fit();
    Release(order_);
    ReleaseFreeHeap();
}

void WordFold::DropAll() {
    ReleaseFreeMemory();
}

void WordFold::Run(ScanProgress* progress) {
    struct Stage {
        void (WordFold::*run)();
        void (WordFold::*drop)();
    };
    static constexpr Stage kStages[] = {
        {&WordFold::Count, &WordFold::DropAfterCount},
        {&WordFold::LowerCaseTexts, &WordFold::DropLookups},
        {&WordFold::CountEntries, &WordFold::DropCounting},
        {&WordFold::GatherEntries, &WordFold::DropIndexes},
        {&WordFold::MakeKeys, &WordFold::DropNothing},
        {&WordFold::Sort, &WordFold::DropNothing},
        {&WordFold::Merge, &WordFold::DropNothing},
        {&WordFold::MapRawTexts, &WordFold::DropNothing},
        {&WordFold::MarkAndFillTable, &WordFold::DropSorting},
        {&WordFold::FillList, &WordFold::DropAll},
    };
    for (const Stage& stage : kStages) {
        CheckStop(progress);
        (this->*stage.run)();
        (this->*stage.drop)();
    }
}

} // namespace

void FoldWordList(WordList& words, FoldResult& result, const Collation& collation,
                  ScanProgress* progress, BigVector<std::uint32_t>* rowOfRaw) {
    WordFold(result, words, collation, rowOfRaw).Run(progress);
}

} // namespace telsom
