#pragma once

#include "scan/CharClass.h"

#include <cstdint>
#include <string_view>

// The rules of the scan, written once: what a number, a word and a line are. Both the
// per-character routines of Letter (on AnalysisState, UTF-16 buffers) and the block
// scanner (on its own copy of the same fields, Latin-1 buffers) call these.
//
// S is the scan's state: the fields of AnalysisState named below, whose buffers hold
// UTF-16 or Latin-1 units (every unit a word or number keeps is at most 0xFF).
// Out takes the finished items: AddItem(view) appends one to the word list and
// SetLongestWord(view) keeps the longest word's text.
// p and c are the previous and current character, pcls and ccls their classes.
namespace telsom::rules {

template <typename Buffer> auto ViewOf(const Buffer& b) {
    return std::basic_string_view<typename Buffer::value_type>(b.data(), b.size());
}

// A finished number loses one trailing full stop, then one trailing colon, then one
// trailing comma: the punctuation of a sentence or a time ("12.", "12:", "40, ..."). A
// trailing hyphen or slash stays ("12-jarig" gives 12-, "25,-" stays whole).
template <typename Ch> std::basic_string_view<Ch> TrimNumber(std::basic_string_view<Ch> number) {
    if (!number.empty() && number.back() == Ch('.')) number.remove_suffix(1);
    if (!number.empty() && number.back() == Ch(':')) number.remove_suffix(1);
    if (!number.empty() && number.back() == Ch(',')) number.remove_suffix(1);
    return number;
}

// Letters for the repeated-character rule: ASCII and 0xC0-0xFF. A run of three or
// more of one character outside them (@@@, -----) is no word.
template <typename Ch> constexpr bool IsRepeatableLetter(Ch unit) {
    const auto c = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Ch>>(unit));
    return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0xC0 && c <= 0xFF);
}

// A finished word loses at most one hyphen at each end; three or more of one
// non-letter and a single character are no word and leave it empty, with its length
// measure (wordLen, which still counts the trimmed hyphens) reset. kLettersOnly: the
// word is known to hold ASCII letters only, which neither of the first two touches.
template <bool kLettersOnly = false, typename Ch>
[[gnu::always_inline]] inline std::basic_string_view<Ch> TrimWord(std::basic_string_view<Ch> word,
                                                                  std::int64_t& wordLen) {
    if constexpr (!kLettersOnly) {
        if (!word.empty() && word.front() == Ch('-')) word.remove_prefix(1);
        if (!word.empty() && word.back() == Ch('-')) word.remove_suffix(1);
        if (word.size() >= 3 && !IsRepeatableLetter(word[0]) &&
            word.find_first_not_of(word[0]) == std::basic_string_view<Ch>::npos) {
            word = {};
            wordLen = 0;
        }
    }
    if (word.size() == 1) {
        word = {};
        wordLen = 0;
    }
    return word;
}

// The number is appended also when trimming emptied it: the fold drops it.
template <typename S, typename Out> inline void FinishNumber(S& s, Out& out) {
    out.AddItem(TrimNumber(ViewOf(s.NumberBuf)));
    ++s.NumberCount;
    s.NumberOpen = false;
    s.NumberBuf.clear();
}

// word: the collected text, in s.WordBuf or (a fast path) straight from the text with
// s.WordLen set to its length. The longest word is measured before the trim's losses.
// kLettersOnly: as for TrimWord.
template <bool kLettersOnly = false, typename S, typename Out, typename Ch>
[[gnu::always_inline]] inline void FinishWord(S& s, Out& out, std::basic_string_view<Ch> word) {
    word = TrimWord<kLettersOnly>(word, s.WordLen);
    out.AddItem(word);
    s.WordOpen = false;
    s.WordLen -= 1;
    if (s.WordLen > s.LongestWordLen) {
        out.SetLongestWord(word);
        s.LongestWordLen = s.WordLen;
    }
    s.WordLen = 0;
    s.WordBuf.clear();
}

// A line feed is counted with the characters, before the line tracker closes the line.
template <typename S> [[gnu::always_inline]] inline void CountLineFeed(S& s, char16_t c) {
    if (c == cc::kLF) ++s.LineCount;
}

// A number is a run of digits, joined by , - . / : only directly after a digit, so
// that dates, times, amounts and telephone numbers stay whole. It opens after a
// blank, tab, LF or printable character. A blank, tab, CR or LF finishes it, so that
// numbers apart never join ("12. 3", "(12) 3", "1, 2"); the other finishing characters
// (# and everything from '?' up) finish it only after a character at or above '0', so
// that "A4-formaat" keeps its hyphen.
template <typename S, typename Out>
[[gnu::always_inline]] inline void CollectNumber(S& s, Out& out, char16_t p, std::uint16_t pcls,
                                                 char16_t c, std::uint16_t ccls) {
    using Unit = typename decltype(s.NumberBuf)::value_type;
    if (c > cc::kBlank && (p >= cc::kBlank || p == cc::kTab || p == cc::kLF)) s.NumberOpen = true;
    if (s.NumberOpen && ((ccls & cc::Digit) || ((ccls & cc::NumberSep) && (pcls & cc::Digit))))
        s.NumberBuf.push_back(static_cast<Unit>(c)); // digits and separators are ASCII
    if ((ccls & cc::NumberEnd) && (p >= u'0' || (ccls & cc::NumberBreak)) && !s.NumberBuf.empty())
        FinishNumber(s, out);
}

// A word is a run of word characters (letters, @, 0xC0-0xFF and the hyphen) opened
// after a start character and ended by an end character whose predecessor is
// printable. Other characters (digits, most signs, everything above 0xFF) are
// dropped without splitting the word. first: c is the text's first character, its
// own predecessor.
template <typename S, typename Out>
[[gnu::always_inline]] inline void CollectWord(S& s, Out& out, char16_t p, std::uint16_t pcls,
                                               char16_t c, std::uint16_t ccls, bool first) {
    using Unit = typename decltype(s.WordBuf)::value_type;
    // A first LF is its own predecessor; it must not count a boundary that a CR LF
    // text, which cannot begin with LF, would not count.
    if (((pcls & cc::WordStart) && !(first && p == cc::kLF)) || (p == u'}' && c >= 0x21)) {
        s.WordOpen = true;
        ++s.BoundaryCount;
    }
    if (s.WordOpen && (ccls & cc::WordChar)) {
        ++s.WordLen;
        s.WordBuf.push_back(static_cast<Unit>(c)); // a word character is at most 0xFF
    }
    if (p >= 0x21 && (ccls & cc::WordEnd) && !s.WordBuf.empty())
        FinishWord(s, out, ViewOf(s.WordBuf));
    // Two control characters in a row, or a line feed, drop a pending word.
    if ((p < cc::kBlank && c < cc::kBlank) || c == cc::kLF) {
        s.WordBuf.clear();
        s.WordLen = 0;
    }
}

template <typename S> [[gnu::always_inline]] inline void CloseLine(S& s) {
    if (s.LineCharCount > s.LongestLineLen) {
        s.LongestLineLen = s.LineCharCount;
        s.LongestLineNo = s.LineCount;
    }
    s.LineCharCount = 0;
}

// A line ends at LF, or at a CR not followed by LF, so LF-only text counts its lines
// like CR LF text; an empty line is a CR or LF right after a line end.
template <typename S> [[gnu::always_inline]] inline void TrackLine(S& s, char16_t p, char16_t c) {
    if ((c == cc::kCR && (p == cc::kCR || p == cc::kLF)) || (c == cc::kLF && p == cc::kLF))
        ++s.EmptyLineCount;
    if (c == cc::kLF || (p == cc::kCR && c != cc::kLF)) CloseLine(s);
    if (c != cc::kCR && c != cc::kLF) ++s.LineCharCount;
}

} // namespace telsom::rules
