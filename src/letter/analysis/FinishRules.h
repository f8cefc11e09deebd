#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

namespace telsom {

// The finishing rules work on UTF-16 buffers (the per-character routines) and on
// Latin-1 byte buffers (the block scanner) alike: every unit a word or number keeps
// is at most 0xFF.

// A finished number loses one trailing full stop and then one trailing colon (the
// end of a sentence or a time).
template <typename Ch> void TrimNumber(std::basic_string<Ch>& number) {
    if (!number.empty() && number.back() == Ch('.')) number.pop_back();
    if (!number.empty() && number.back() == Ch(':')) number.pop_back();
}

// A finished word loses at most one hyphen at each end; three or more of one
// non-letter (@@@, -----) and a single character are no word and leave it empty,
// with its length measure reset.
template <typename Ch> void TrimWord(std::basic_string<Ch>& word, std::int64_t& wordLen) {
    auto isLetter = [](Ch unit) {
        const auto c = static_cast<std::make_unsigned_t<Ch>>(unit);
        return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0xC0 && c <= 0xFF);
    };
    if (!word.empty() && word.front() == Ch('-')) word.erase(0, 1);
    if (!word.empty() && word.back() == Ch('-')) word.pop_back();
    if (word.size() >= 3 && !isLetter(word[0]) &&
        std::all_of(word.begin(), word.end(), [&](Ch x) { return x == word[0]; })) {
        word.clear();
        wordLen = 0;
    }
    if (word.size() == 1) {
        word.clear();
        wordLen = 0;
    }
}

} // namespace telsom
