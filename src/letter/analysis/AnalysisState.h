#pragma once

#include "platform/store/TextTable.h"
#include "platform/system/BigAllocator.h"

#include <cstdint>
#include <string>

namespace telsom {

// The shared record of a scan: counters, the word and number being collected, the
// flags that let them be collected, and the folded table the views work on.
// Counters are 64-bit so that a text of many GiB never wraps them.
struct AnalysisState {
    // Text buffers.
    std::u16string WordBuf;
    std::u16string NumberBuf;
    std::u16string LongestWord;
    std::u16string ReportText;
    std::u16string ListBackup; // every item followed by CR LF

    // Counters of the file scan.
    std::int64_t CharCount = 0;   // characters at or above the blank, plus tabs
    std::int64_t BlankCount = 0;  // blanks and tabs
    std::int64_t LetterCount = 0; // A-Z and a-z
    std::int64_t DigitCount = 0;  // 0-9
    std::int64_t LineCount = 0;   // line feeds, plus the last line at the end
    std::int64_t EmptyLineCount = 0;
    std::int64_t LineCharCount = 0; // characters of the current line, CR and LF not counted
    std::int64_t LongestLineLen = 0;
    std::int64_t LongestLineNo = 0;  // LineCount when the longest line was closed
    std::int64_t NumberCount = 0;    // numbers appended to the word list
    std::int64_t BoundaryCount = 0;  // word starts seen by the tokenizer
    std::int64_t WordLen = 0;        // characters collected for the current word
    std::int64_t LongestWordLen = 0; // one less than WordLen of the longest word
    std::int64_t UniqueCount = 0;    // entries of the folded list
    std::int64_t DuplicateCount = 0; // occurrences beyond the first

    // Stream state.
    char16_t PrevChar = 0;
    bool WordOpen = false;
    bool NumberOpen = false;

    // Folded table: the distinct lower-cased entries in the order of the collated raw
    // list, and how often each occurred. (Only first occurrences are kept: the
    // emptied repeats carry no information.)
    TextTable WordTable;
    BigVector<std::int64_t> WordCounts;
    // The frequency list's rows as the fold made them: row k shows table entry
    // ListRows[k], marked with its count. The list's order is not the table's: a
    // mark can move an entry past another of equal letters ("ácht (2x)" before
    // "acht (9x)").
    BigVector<std::uint32_t> ListRows;
};

} // namespace telsom
