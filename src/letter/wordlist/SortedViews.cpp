#include "letter/analysis/Letter.h"

#include "platform/text/Utf.h"

#include <algorithm>

namespace telsom {

// Every distinct entry once, without its count, longest first; entries of one length
// in table order. The view starts at the longest entry of the table, so a number or
// date longer than the longest word is listed too.
void Letter::SortByLength() {
    AnalysisState& s = State;
    s.ListBackup = Words.Text();
    Words.Clear();
    Words.SetSorted(false);

    std::vector<std::size_t> index;
    index.reserve(s.WordTable.size());
    for (std::size_t i = 0; i < s.WordTable.size(); ++i)
        if (!s.WordTable[i].empty()) index.push_back(i);
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        return s.WordTable[a].size() > s.WordTable[b].size();
    });
    std::vector<std::u16string> items;
    items.reserve(index.size());
    for (const std::size_t i : index)
        items.emplace_back(s.WordTable[i]);
    Words.AddAll(items);
}

namespace {

// Counts from 2 to 999 fill four characters before the colon, right-aligned in a
// fixed-pitch font; the sorted list then puts them in ascending order.
std::u16string CountEntry(std::u16string_view word, std::int64_t n) {
    if (n < 2) return std::u16string(word);
    const char16_t* pad = n < 10 ? u"   " : n < 100 ? u"  " : u" ";
    return pad + DecimalText(n) + u": " + std::u16string(word);
}

} // namespace

void Letter::SortByCount() {
    AnalysisState& s = State;
    s.ListBackup = Words.Text();
    Words.Clear();
    Words.SetSorted(true);

    std::vector<std::u16string> items;
    items.reserve(s.WordTable.size());
    for (std::size_t i = 0; i < s.WordTable.size(); ++i)
        if (!s.WordTable[i].empty()) items.push_back(CountEntry(s.WordTable[i], s.WordCounts[i]));
    Words.AddAll(items);
}

void Letter::RestoreList() {
    Words.Clear();
    Words.SetText(State.ListBackup);
}

} // namespace telsom
