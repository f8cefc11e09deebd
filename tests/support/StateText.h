#pragma once

// Every field of an analysis state as text, for comparisons that show the difference.

#include "analysis/AnalysisState.h"
#include "platform/text/Utf.h"
#include "scan/CharClass.h"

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
    // The scan holds every character above 0xFF as one stand-in (they all behave as
    // one), where the routines hold the character itself: compare the class there.
    field("PrevChar", cc::Of(s.PrevChar) == cc::kAboveFF && s.PrevChar >= 0x80
                          ? std::string("0x80-0x9F, 0xA0-0xBF or above 0xFF")
                          : n(s.PrevChar));
    field("WordOpen", n(s.WordOpen));
    field("NumberOpen", n(s.NumberOpen));
    return out;
}

// The folded table: each word with its count, in table order, then the list's rows.
inline std::string TableText(const AnalysisState& s) {
    std::string out = "Table=";
    for (std::size_t i = 0; i < s.WordTable.size(); ++i)
        out += ToUtf8(s.WordTable[i]) + ':' + std::to_string(s.WordCounts[i]) + ',';
    out += " Rows=";
    for (const std::uint32_t r : s.ListRows)
        out += std::to_string(r) + ',';
    return out;
}

} // namespace telsom::test
