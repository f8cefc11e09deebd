#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace telsom {

// A finished number loses one trailing full stop and then one trailing colon (the
// end of a sentence or a time).
inline void TrimNumber(std::u16string& number) {
    if (!number.empty() && number.back() == u'.') number.pop_back();
    if (!number.empty() && number.back() == u':') number.pop_back();
}

// A finished word loses at most one hyphen at each end; three or more of one
// non-letter (@@@, -----) and a single character are no word and leave it empty,
// with its length measure reset.
inline void TrimWord(std::u16string& word, std::int64_t& wordLen) {
    auto isLetter = [](char16_t c) {
        return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0xC0 && c <= 0xFF);
    };
    if (!word.empty() && word.front() == u'-') word.erase(0, 1);
    if (!word.empty() && word.back() == u'-') word.pop_back();
    if (word.size() >= 3 && !isLetter(word[0]) &&
        std::all_of(word.begin(), word.end(), [&](char16_t x) { return x == word[0]; })) {
        word.clear();
        wordLen = 0;
    }
    if (word.size() == 1) {
        word.clear();
        wordLen = 0;
    }
}

} // namespace telsom
