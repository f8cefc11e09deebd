#pragma once

#include "Collation.h"
#include "StringPool.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// The word list: an ordered list of strings with a sorted mode, as a list box
// holds it. With Sorted off an added item goes to the end; with Sorted on the items
// stay in the collation order (case ignored), equal items in order of arrival.
//
// Items are ids into a pool of distinct texts, so a raw list of every word of a
// large text costs four bytes an occurrence. Past kMaxOrderedItems the list stops
// keeping the arrival order and keeps only each distinct text's count (items then
// read as runs in order of first arrival): memory stays bounded by the distinct
// texts however long the text is.
class WordList final {
public:
    static constexpr std::size_t kMaxOrderedItems = std::size_t{1} << 25;

    explicit WordList(const Collation& collation) : collation_(&collation) {}

    bool Sorted() const { return sorted_; }
    void SetSorted(bool on);

    void Clear();
    // Room for this many items: spares the copies of a growing list during a scan.
    void Reserve(std::size_t items);
    void Add(std::u16string_view item);
    // Adds all items in their order; with Sorted on, one sort instead of an insert each.
    void AddAll(const std::vector<std::u16string>& items);

    std::size_t Count() const { return grouped_ ? groupedTotal_ : ids_.size(); }
    std::u16string_view Item(std::size_t index) const;
    // Every item followed by CR LF.
    std::u16string Text() const;
    // Replaces the content by the lines of text (CR LF, CR or LF); empty text, empty list.
    void SetText(std::u16string_view text);

    // The distinct texts, and how often each occurs (by pool id), for the fold.
    const StringPool& Pool() const { return pool_; }
    std::vector<std::uint64_t> Occurrences() const;
    // False once the arrival order was given up (see kMaxOrderedItems).
    bool KeepsOrder() const { return !grouped_; }

private:
    void AppendId(StringPool::Id id);
    void SortItems();
    void BuildRunIndex() const;

    const Collation* collation_;
    StringPool pool_;
    std::vector<StringPool::Id> ids_;   // the items, while the order is kept
    std::vector<StringPool::Id> order_; // grouped: distinct ids in list order
    std::vector<std::uint64_t> counts_;          // grouped: occurrences by pool id
    std::uint64_t groupedTotal_ = 0;
    mutable std::vector<std::uint64_t> runEnds_; // grouped: prefix sums for Item()
    bool grouped_ = false;
    bool sorted_ = false;
};

} // namespace telsom
