#pragma once

// Every field of an analysis state as text, for comparisons that show the difference.

#include "letter/analysis/AnalysisState.h"
#include "platform/Utf.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace telsom::test {

// The counters, the buffers, the longest word and the open flags.
inline std::string StateText(const AnalysisState& s) {
    std::string out;
    auto field = [&out](const char* name, const std::string& value) {
        out += name;
        out += '=';
        out += value;
        out += ' ';
    };
    auto n = [](std::int64_t v) { return std::to_string(v); };
    field("CharCount", n(s.CharCount));
    field("BlankCount", n(s.BlankCount));
    field("LetterCount", n(s.LetterCount));
    field("DigitCount", n(s.DigitCount));
    field("LineCount", n(s.LineCount));
    field("EmptyLineCount", n(s.EmptyLineCount));
    field("LineCharCount", n(s.LineCharCount));
    field("LongestLineLen", n(s.LongestLineLen));
    field("LongestLineNo", n(s.LongestLineNo));
    field("NumberCount", n(s.NumberCount));
    field("BoundaryCount", n(s.BoundaryCount));
    field("WordLen", n(s.WordLen));
    field("LongestWordLen", n(s.LongestWordLen));
    field("UniqueCount", n(s.UniqueCount));
    field("DuplicateCount", n(s.DuplicateCount));
    field("WordBuf", ToUtf8(s.WordBuf));
    field("NumberBuf", ToUtf8(s.NumberBuf));
    field("LongestWord", ToUtf8(s.LongestWord));
    field("PrevChar", n(s.PrevChar));
    field("WordOpen", n(s.WordOpen));
    field("NumberOpen", n(s.NumberOpen));
    return out;
}

// The folded table: each word with its count, in table order.
inline std::string TableText(const AnalysisState& s) {
    std::string out = "Table=";
    for (std::size_t i = 0; i < s.WordTable.size(); ++i)
        out += ToUtf8(s.WordTable[i]) + ':' + std::to_string(s.WordCounts[i]) + ',';
    return out;
}

} // namespace telsom::test
