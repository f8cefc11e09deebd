/*
 * Turns a fold's table into the entries of its two views, skipping empty texts; the count view
 * gets its order from a sorted WordList.
 */
#include "words/Views.h"

#include "words/WordList.h"

#include "platform/text/Utf.h"

#include <algorithm>

namespace telsom {

std::vector<std::u16string> LengthViewEntries(const FoldResult& fold) {
    const TextTable& table = fold.WordTable;
    std::vector<std::size_t> index;
    index.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!table[i].empty()) index.push_back(i);
    // Row numbers are sorted, so no text moves until the copy below; the stable sort keeps equal
    // lengths in table order. Length counts UTF-16 units, so a surrogate pair weighs two.
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        return table[a].size() > table[b].size();
    });
    std::vector<std::u16string> items;
    items.reserve(index.size());
    for (const std::size_t i : index)
        items.emplace_back(table[i]);
    return items;
}

namespace {

std::u16string CountEntry(std::u16string_view word, std::int64_t n) {
    if (n < 2) return std::u16string(word);
    // 7 gives "   7: ", 42 gives "  42: " and 999 gives " 999: "; from 1000 on one blank stays and
    // the prefix widens.
    const char16_t* pad = n < 10 ? u"   " : n < 100 ? u"  " : u" ";
    return pad + DecimalText(n) + u": " + std::u16string(word);
}

} // namespace

std::vector<std::u16string> CountViewEntries(const FoldResult& fold) {
    std::vector<std::u16string> items;
    items.reserve(fold.WordTable.size());
    // Row i of WordCounts belongs to text i of WordTable.
    for (std::size_t i = 0; i < fold.WordTable.size(); ++i)
        if (!fold.WordTable[i].empty())
            items.push_back(CountEntry(fold.WordTable[i], fold.WordCounts[i]));
    return items;
}

std::vector<std::u16string> CountView(const FoldResult& fold, const Collation& collation) {
    WordList list(collation);
    list.SetSorted(true);
    list.AddAll(CountViewEntries(fold));
    std::vector<std::u16string> items;
    items.reserve(list.ItemCount());
    // Copied out, since the list ends with this function.
    for (std::size_t i = 0; i < list.ItemCount(); ++i)
        items.emplace_back(list.Item(i));
    return items;
}

} // namespace telsom
