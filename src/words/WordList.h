#pragma once

#include "platform/memory/BigAllocator.h"
#include "platform/text/Collation.h"
#include "words/StringPool.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// The word list: an ordered list of strings with a sorted mode, as a list box
// holds it. With Sorted off an added item goes to the end; with Sorted on the items
// stay in the collation order (case ignored), equal items in order of arrival.
//
// Items are ids into a pool of distinct texts. Appended items are kept as a
// variable-length coded log of ids (a frequent word, seen early, has a small id and
// takes one or two bytes), so the raw list of every word of a 100 MB text costs
// about 35 MB; the log is expanded to an array only when an item is read by index.
// Past kMaxOrderedItems the list stops keeping the arrival order and keeps only
// each distinct text's count (items then read as runs in order of first arrival):
// memory stays bounded by the distinct texts however long the text is.
class WordList final {
  public:
    static constexpr std::size_t kMaxOrderedItems = std::size_t{1} << 25;

    explicit WordList(const Collation& collation) : collation_(&collation) {}

    bool Sorted() const { return sorted_; }
    void SetSorted(bool on);
    // Turns Sorted on for items that the caller put in the sorted order (a fold's
    // result): SetSorted would compare every neighbouring pair to find that out.
    void SetSortedInOrder() { sorted_ = true; }
    // Gives up the arrival order from now on, as past kMaxOrderedItems. For a list
    // that is only ever folded (a file scan's, unless the read fails): the fold needs
    // the counts alone, and logging the order cost the scan 8 % of its instructions.
    void KeepCountsOnly();
    // Exchanges the items, the texts and the modes; each list keeps its collation.
    void Swap(WordList& other) noexcept;

    void Clear();
    // Room for this many appended items: spares the copies of a growing list.
    void Reserve(std::size_t items);
    // Room for this many distinct texts.
    void ReserveDistinct(std::size_t distinct) {
        pool_.Reserve(distinct);
        if (grouped_) {
            order_.reserve(distinct);
            counts_.reserve(distinct);
        } else {
            tally_.reserve(distinct);
        }
    }
    // Room for this many items added by AddDistinct.
    void ReserveAppended(std::size_t items) {
        Reserve(items);
        pool_.ReserveAppended(items);
        tally_.reserve(tally_.size() + items);
    }
    void Add(std::u16string_view item);
    // Adds n items in their order, as n calls of Add would, only faster.
    void AddAll(const std::u16string_view* items, std::size_t n);
    // The same for Latin-1 items (one byte a unit, U+0000-U+00FF), each followed by
    // readable memory as StringPool::InternAll asks.
    void AddAll(const std::string_view* items, std::size_t n);
    // Adds n items known to be distinct and not in the list yet, as AddAll would, but
    // without indexing them for lookups until an item is added the usual way (a
    // fold's frequency list is rarely added to).
    void AddDistinct(const std::u16string_view* items, std::size_t n);
    // AddDistinct for n items made in place side by side on workers' cores (see
    // StringPool::AppendDistinctMade), with Sorted off: a fold's whole frequency list
    // at once. Throws std::logic_error with Sorted on.
    template <typename Length, typename Write>
    void AddDistinctMade(std::size_t n, const Workers& workers, Length length, Write write) {
        if (sorted_) throw std::logic_error("WordList::AddDistinctMade: the list is sorted");
        const std::size_t first = pool_.Size();
        pool_.AppendDistinctMade(n, workers, length, write);
        AppendNewIds(first, n);
    }
    // AddAll for Latin-1 items in two steps, with Sorted off: InternAll touches only
    // the distinct texts, AppendInterned only the items, so that a caller may run the
    // two on different threads (InternAll of later items while AppendInterned logs
    // earlier ones). Both throw std::logic_error with Sorted on.
    void InternAll(const std::string_view* items, std::size_t n, StringPool::Id* ids);
    // distinct: the number of distinct texts once ids were interned (above every id).
    void AppendInterned(const StringPool::Id* ids, std::size_t n, std::size_t distinct);
    // Adds all items in their order; with Sorted on, one sort instead of an insert each.
    void AddAll(const std::vector<std::u16string>& items);

    // The number of items, repeats included.
    std::size_t ItemCount() const { return grouped_ ? groupedTotal_ : ids_.size() + logCount_; }
    std::u16string_view Item(std::size_t index) const;
    // Every item followed by CR LF.
    std::u16string Text() const;
    // Replaces the content by the lines of text (CR LF, CR or LF); empty text, empty list.
    void SetText(std::u16string_view text);

    // The distinct texts, and how often each occurs (by pool id), for the fold.
    const StringPool& Pool() const { return pool_; }
    BigVector<std::uint64_t> Occurrences() const;
    // Hands the distinct texts over and leaves the list empty (Sorted unchanged).
    StringPool TakePool();
    // False once the arrival order was given up (see kMaxOrderedItems).
    bool KeepsOrder() const { return !grouped_; }
    // Grows with every change of the items or their order: a view that shows the
    // list redraws only when it differs from the one it last showed.
    std::uint64_t Revision() const { return revision_; }

  private:
    // distinct: the pool's size once the ids are in (tally and grouping are sized by
    // it, not by the pool, which InternAll may be filling meanwhile).
    void AppendId(StringPool::Id id, std::size_t distinct);
    void Append(std::u16string_view item); // unsorted
    // One more occurrence of the text id in tally_.
    void Tally(StringPool::Id id, std::size_t distinct);
    void AppendIds(const StringPool::Id* ids, std::size_t n, std::size_t distinct);
    // Appends the ids [first, first + n) in order: texts just put in the pool.
    void AppendNewIds(std::size_t first, std::size_t n);
    void Materialize() const;
    void SortItems();
    void BuildRunIndex() const;
    void Group(std::size_t distinct);

    const Collation* collation_;
    StringPool pool_;
    mutable BigVector<StringPool::Id> ids_;  // items by index...
    mutable BigRawVector<std::uint8_t> log_; // ...followed by these, LEB128-coded
    mutable std::size_t logCount_ = 0;
    BigVector<StringPool::Id> order_; // grouped: distinct ids in list order
    // Occurrences by pool id, kept as items come: 32 bits while the list keeps the
    // arrival order (at most kMaxOrderedItems items; half the memory for the scan's
    // lookups to touch), then 64.
    BigVector<std::uint32_t> tally_;
    BigVector<std::uint64_t> counts_;
    std::uint64_t groupedTotal_ = 0;
    mutable std::vector<std::uint64_t> runEnds_; // grouped: prefix sums for Item()
    bool grouped_ = false;
    bool sorted_ = false;
    std::uint64_t revision_ = 0;
};

} // namespace telsom
