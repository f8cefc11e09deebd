#include "words/WordList.h"
#include "platform/memory/ReleaseMemory.h"
#include "platform/system/Workers.h"
#include "platform/text/SortKeys.h"
#include "platform/text/Utf.h"
#include "words/IdCode.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace telsom {

namespace {

void PutId(BigRawVector<std::uint8_t>& log, StringPool::Id id) {
    const std::size_t end = log.size();
    log.resize(end + kIdCodeRoom);
    log.resize(end + PutIdCode(log.data() + end, id));
}

} // namespace

void WordList::SetSorted(bool on) {
    const bool resort = on && !sorted_;
    sorted_ = on;
    if (resort) SortItems();
}

void WordList::Clear() {
    ++revision_;
    pool_.Clear();
    Release(ids_);
    Release(log_);
    logCount_ = 0;
    Release(order_);
    Release(tally_);
    Release(counts_);
    groupedTotal_ = 0;
    runEnds_.clear();
    grouped_ = false;
}

void WordList::KeepCountsOnly() {
    ++revision_; // the items read in another order
    Group(pool_.Size());
    if (sorted_) SortItems();
}

void WordList::Swap(WordList& other) noexcept {
    // Both lists changed: a view compares revisions, so neither may go back to one
    // it may have shown.
    const std::uint64_t revision = std::max(revision_, other.revision_) + 1;
    std::swap(*this, other);
    std::swap(collation_, other.collation_);
    revision_ = other.revision_ = revision;
}

StringPool WordList::TakePool() {
    StringPool pool = std::move(pool_);
    Clear();
    return pool;
}

void WordList::Reserve(std::size_t items) {
    if (!grouped_) log_.reserve(std::min(items, kMaxOrderedItems) * 2);
}

BigVector<std::uint64_t> WordList::Occurrences() const {
    BigVector<std::uint64_t> counts;
    if (grouped_)
        counts = counts_;
    else
        counts.assign(tally_.begin(), tally_.end());
    counts.resize(pool_.Size(), 0);
    return counts;
}

void WordList::Tally(StringPool::Id id, std::size_t distinct) {
    if (id >= tally_.size()) tally_.resize(distinct, 0);
    ++tally_[id];
}

void WordList::Materialize() const {
    if (logCount_ == 0) return;
    ids_.reserve(ids_.size() + logCount_);
    ForEachIdCode(log_.data(), log_.data() + log_.size(),
                  [&](StringPool::Id id) { ids_.push_back(id); });
    Release(log_);
    logCount_ = 0;
}

void WordList::Group(std::size_t distinct) {
    // Give up the arrival order; keep one entry per distinct text with its count.
    // Ids are handed out in order of first arrival, so that order survives.
    counts_.assign(tally_.begin(), tally_.end());
    counts_.resize(distinct, 0);
    Release(tally_);
    groupedTotal_ = ids_.size() + logCount_;
    order_.resize(distinct);
    std::iota(order_.begin(), order_.end(), StringPool::Id{0});
    Release(ids_);
    Release(log_);
    logCount_ = 0;
    grouped_ = true;
    runEnds_.clear();
}

void WordList::AppendId(StringPool::Id id, std::size_t distinct) {
    ++revision_;
    if (grouped_) {
        AppendIds(&id, 1, distinct);
        return;
    }
    PutId(log_, id);
    ++logCount_;
    Tally(id, distinct);
    if (ids_.size() + logCount_ > kMaxOrderedItems) Group(distinct);
}

void WordList::Append(std::u16string_view item) {
    const StringPool::Id id = pool_.Intern(item); // before the pool's size is read
    AppendId(id, pool_.Size());
}

void WordList::AppendIds(const StringPool::Id* ids, std::size_t n, std::size_t distinct) {
    ++revision_;
    // The counts of rare words lie scattered beyond the core's cache: fetched ahead.
    constexpr std::size_t kAhead = 16;
    if (!grouped_ && ids_.size() + logCount_ + n > kMaxOrderedItems) Group(distinct);
    if (grouped_) {
        // Ids are handed out in order of first arrival, so every text not seen before
        // lies at or above order_.size(): its run opens in that order.
        if (distinct > order_.size()) {
            const std::size_t from = order_.size();
            order_.resize(distinct);
            std::iota(order_.begin() + static_cast<std::ptrdiff_t>(from), order_.end(),
                      static_cast<StringPool::Id>(from));
            counts_.resize(distinct, 0);
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(&counts_[ids[i + kAhead]], 1);
            ++counts_[ids[i]];
        }
        groupedTotal_ += n;
        runEnds_.clear();
        return;
    }
    // Room for the longest codes first (left unset, not zeroed), then plain stores: no
    // capacity check a byte. The log is cut to the codes after.
    const std::size_t end = log_.size();
    const std::size_t room = end + (n == 0 ? 0 : (n - 1) * kMaxIdCode + kIdCodeRoom);
    if (room > log_.capacity()) log_.reserve(std::max(room, log_.capacity() * 2));
    log_.resize(room);
    std::uint8_t* out = log_.data() + end;
    for (std::size_t i = 0; i < n; ++i)
        out += PutIdCode(out, ids[i]);
    log_.resize(static_cast<std::size_t>(out - log_.data()));
    logCount_ += n;
    tally_.resize(distinct, 0); // every id is below it: no check an item
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(&tally_[ids[i + kAhead]], 1);
        ++tally_[ids[i]];
    }
}

void WordList::Add(std::u16string_view item) {
    ++revision_;
    if (!sorted_) {
        Append(item);
        return;
    }
    const std::size_t before = pool_.Size();
    const StringPool::Id id = pool_.Intern(item);
    if (grouped_) {
        const bool isNew = pool_.Size() > before;
        if (isNew) counts_.push_back(0);
        ++counts_[id];
        ++groupedTotal_;
        runEnds_.clear();
        if (!isNew) return;
    } else {
        Tally(id, pool_.Size());
    }
    Materialize();
    BigVector<StringPool::Id>& seq = grouped_ ? order_ : ids_;
    // After every item that sorts before or equal to it: equal items keep arrival order.
    const auto at =
        std::upper_bound(seq.begin(), seq.end(), id, [&](StringPool::Id a, StringPool::Id b) {
            return collation_->Compare(pool_.Text(a), pool_.Text(b)) < 0;
        });
    seq.insert(at, id);
    runEnds_.clear();
}

void WordList::AddAll(const std::u16string_view* items, std::size_t n) {
    if (sorted_) {
        for (std::size_t i = 0; i < n; ++i)
            Add(items[i]);
        return;
    }
    std::vector<StringPool::Id> ids(n);
    pool_.InternAll(items, n, ids.data());
    AppendIds(ids.data(), n, pool_.Size());
}

void WordList::AddDistinct(const std::u16string_view* items, std::size_t n) {
    if (sorted_) {
        AddAll(items, n);
        return;
    }
    std::vector<StringPool::Id> ids(n);
    pool_.AppendDistinct(items, n, ids.data());
    AppendIds(ids.data(), n, pool_.Size());
}

void WordList::AppendNewIds(std::size_t first, std::size_t n) {
    constexpr std::size_t kBatch = 4096;
    std::vector<StringPool::Id> ids(std::min(n, kBatch));
    for (std::size_t k = 0; k < n; k += kBatch) {
        const std::size_t count = std::min(kBatch, n - k);
        std::iota(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count),
                  static_cast<StringPool::Id>(first + k));
        AppendIds(ids.data(), count, pool_.Size());
    }
}

void WordList::AddAll(const std::string_view* items, std::size_t n) {
    if (sorted_) {
        for (std::size_t i = 0; i < n; ++i)
            Add(FromLatin1(items[i]));
        return;
    }
    std::vector<StringPool::Id> ids(n);
    pool_.InternAll(items, n, ids.data());
    AppendIds(ids.data(), n, pool_.Size());
}

void WordList::InternAll(const std::string_view* items, std::size_t n, StringPool::Id* ids) {
    if (sorted_) throw std::logic_error("WordList::InternAll: the list is sorted");
    pool_.InternAll(items, n, ids);
}

void WordList::AppendInterned(const StringPool::Id* ids, std::size_t n, std::size_t distinct) {
    if (sorted_) throw std::logic_error("WordList::AppendInterned: the list is sorted");
    AppendIds(ids, n, distinct);
}

void WordList::AddAll(const std::vector<std::u16string>& items) {
    const bool sorted = sorted_;
    sorted_ = false;
    for (const std::u16string& item : items)
        Append(item);
    sorted_ = sorted;
    if (sorted) SortItems();
}

void WordList::SortItems() {
    ++revision_;
    Materialize();
    BigVector<StringPool::Id>& seq = grouped_ ? order_ : ids_;
    runEnds_.clear();
    // A list that is already in order (a restored list, a fold's result) costs one
    // comparison an item; a long one is checked in parts side by side, one a core. Neighbours that
    // both take table keys compare by those, one key an item.
    auto ordered = [&](const Collation& collation, std::size_t from, std::size_t to) {
        std::string key, previous; // table keys of seq[i] and seq[i - 1], if they take them
        bool previousKeyed = false;
        for (std::size_t i = from; i < to; ++i) {
            const std::u16string_view text = pool_.Text(seq[i]);
            SortKeys own;
            own.Admit(text);
            const bool keyed = own.FromTable();
            if (keyed) {
                key.clear();
                own.Append(collation, text, key);
            }
            if (i > from && seq[i - 1] != seq[i]) {
                const bool after = keyed && previousKeyed
                                       ? previous > key
                                       : collation.Compare(pool_.Text(seq[i - 1]), text) > 0;
                if (after) return false;
            }
            key.swap(previous);
            previousKeyed = keyed;
        }
        return true;
    };
    constexpr std::size_t kParallelItems = std::size_t{1} << 16;
    bool inOrder = true;
    const Workers workers;
    if (seq.size() >= kParallelItems && workers.Threads() > 1) {
        // Each part from the last item of the one before, with a collator of its own.
        const std::size_t parts = workers.Threads();
        std::vector<char> partInOrder(parts, 1);
        workers.Run(parts, [&](std::size_t k) {
            const std::size_t from = Workers::Cut(seq.size(), parts, k);
            const std::size_t to = Workers::Cut(seq.size(), parts, k + 1);
            if (k == 0) {
                partInOrder[k] = ordered(*collation_, from, to);
            } else {
                const Collation own;
                partInOrder[k] = ordered(own, from - 1, to);
            }
        });
        inOrder = std::all_of(partInOrder.begin(), partInOrder.end(), [](char ok) { return ok; });
    } else {
        inOrder = ordered(*collation_, 0, seq.size());
    }
    if (inOrder) return;

    // One sort key per distinct text, all in one buffer, then a stable sort on the keys.
    SortKeys keys;
    for (StringPool::Id id = 0; id < pool_.Size(); ++id)
        keys.Admit(pool_.Text(id));
    std::string buffer;
    std::vector<std::size_t> start(pool_.Size() + 1, 0);
    for (StringPool::Id id = 0; id < pool_.Size(); ++id) {
        keys.Append(*collation_, pool_.Text(id), buffer);
        start[id + 1] = buffer.size();
    }
    auto key = [&](StringPool::Id id) {
        return std::string_view(buffer).substr(start[id], start[id + 1] - start[id]);
    };
    std::stable_sort(seq.begin(), seq.end(),
                     [&](StringPool::Id a, StringPool::Id b) { return key(a) < key(b); });
}

void WordList::BuildRunIndex() const {
    if (runEnds_.size() == order_.size()) return;
    runEnds_.resize(order_.size());
    std::uint64_t end = 0;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        end += counts_[order_[k]];
        runEnds_[k] = end;
    }
}

std::u16string_view WordList::Item(std::size_t index) const {
    if (!grouped_) {
        Materialize();
        return pool_.Text(ids_[index]);
    }
    BuildRunIndex();
    const auto k = std::upper_bound(runEnds_.begin(), runEnds_.end(), index) - runEnds_.begin();
    return pool_.Text(order_[static_cast<std::size_t>(k)]);
}

std::u16string WordList::Text() const {
    std::u16string text;
    auto append = [&](StringPool::Id id, std::uint64_t times) {
        const std::u16string_view item = pool_.Text(id);
        for (std::uint64_t t = 0; t < times; ++t) {
            text += item;
            text += u"\r\n";
        }
    };
    if (!grouped_) {
        Materialize();
        std::size_t size = 0;
        for (const StringPool::Id id : ids_)
            size += pool_.Text(id).size() + 2;
        text.reserve(size);
        for (const StringPool::Id id : ids_)
            append(id, 1);
    } else {
        for (const StringPool::Id id : order_)
            append(id, counts_[id]);
    }
    return text;
}

void WordList::SetText(std::u16string_view text) {
    Clear();
    const bool sorted = sorted_;
    sorted_ = false;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        std::size_t end = i;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        Append(text.substr(i, end - i));
        i = end;
        if (i < n) {
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            ++i;
        }
    }
    sorted_ = sorted;
    if (sorted) SortItems();
}

} // namespace telsom
