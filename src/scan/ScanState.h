#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace telsom {

// The figures that the scan of a text gathers. Counters are 64-bit so that a text of
// many GiB never wraps them. Every scan keeps them here, so that they are reset and
// merged in one place whatever does the scanning (the per-character routines, the
// byte scanner, a chunk scanned beside others).
struct ScanCounts {
    std::int64_t CharCount = 0;      // characters at or above the blank, plus tabs
    std::int64_t BlankCount = 0;     // blanks and tabs
    std::int64_t LetterCount = 0;    // A-Z and a-z
    std::int64_t DigitCount = 0;     // 0-9
    std::int64_t LineCount = 0;      // line feeds, plus the last line at the end
    std::int64_t EmptyLineCount = 0; // lines without a character
    std::int64_t LongestLineLen = 0;
    std::int64_t LongestLineNo = 0;  // LineCount when the longest line was closed
    std::int64_t NumberCount = 0;    // numbers appended to the word list
    std::int64_t BoundaryCount = 0;  // word starts seen by the word rules
    std::int64_t LongestWordLen = 0; // one less than WordLen of the longest word
    std::u16string LongestWord;

    // Adds the counts of text that follows: sums, and the longer of the longest lines
    // and words (the earlier one when they are equal). lineOffset: the lines that
    // come before later's own line numbers: LineCount for a later piece of the same
    // text, 0 for a text of its own, whose lines are numbered from its start.
    void Absorb(const ScanCounts& later, std::int64_t lineOffset) {
        CharCount += later.CharCount;
        BlankCount += later.BlankCount;
        LetterCount += later.LetterCount;
        DigitCount += later.DigitCount;
        if (later.LongestLineLen > LongestLineLen) {
            LongestLineLen = later.LongestLineLen;
            LongestLineNo = lineOffset + later.LongestLineNo;
        }
        LineCount += later.LineCount;
        EmptyLineCount += later.EmptyLineCount;
        NumberCount += later.NumberCount;
        BoundaryCount += later.BoundaryCount;
        if (later.LongestWordLen > LongestWordLen) {
            LongestWordLen = later.LongestWordLen;
            LongestWord = later.LongestWord;
        }
    }
};

// What the scan carries from one character to the next: the word and number being
// collected and the flags that let them be collected. Text: the buffers' string type
// (UTF-16 in the analysis, Latin-1 bytes in the byte scanner).
template <typename Text> struct BasicStreamState {
    Text WordBuf;
    Text NumberBuf;
    std::int64_t WordLen = 0;       // characters collected for the current word
    std::int64_t LineCharCount = 0; // characters of the current line, CR and LF not counted
    char16_t PrevChar = 0;
    bool WordOpen = false;
    bool NumberOpen = false;

    // The same state with buffers of another string type; every unit a buffer holds is
    // at most 0xFF, so the conversion loses nothing.
    template <typename To> BasicStreamState<To> As() const {
        auto convert = [](const Text& from) {
            To to(from.size(), 0);
            for (std::size_t i = 0; i < from.size(); ++i)
                to[i] = static_cast<typename To::value_type>(static_cast<unsigned char>(from[i]));
            return to;
        };
        return {convert(WordBuf), convert(NumberBuf), WordLen,   LineCharCount,
                PrevChar,         WordOpen,           NumberOpen};
    }
};
using StreamState = BasicStreamState<std::u16string>;

// A scan's counts and stream state together: what one text's scan works on.
struct ScanState : ScanCounts, StreamState {
    ScanCounts& Counts() { return *this; }
    const ScanCounts& Counts() const { return *this; }
    StreamState& Stream() { return *this; }
    const StreamState& Stream() const { return *this; }
};

} // namespace telsom
