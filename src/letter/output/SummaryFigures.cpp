/*
 * Derives the report's figures from the raw counters of a finished analysis by plain arithmetic,
 * leaving the state unchanged.
 */
#include "SummaryFigures.h"

#include "../analysis/AnalysisState.h"

#include <algorithm>

namespace telsom {

// UniqueCount and DuplicateCount are filled by Letter::BuildWordList, so the word figures hold
// only after it has run.
SummaryFigures ComputeSummaryFigures(const AnalysisState& s) {
    // Entries occurring 3 times and once give 2 unique + 2 duplicates = 4 words.
    const std::int64_t words = s.UniqueCount + s.DuplicateCount;
    // otherSigns stops at zero: 3 boundaries with 4 words give 0, not -1.
    return SummaryFigures{
        .characters = s.CharCount,
        .charactersWithoutBlanks = s.CharCount - s.BlankCount,
        .letters = s.LetterCount,
        .digits = s.DigitCount,
        .lines = s.LineCount,
        .textLines = s.LineCount - s.EmptyLineCount,
        .emptyLines = s.EmptyLineCount,
        .longestLineLength = s.LongestLineLen,
        .longestLineNumber = s.LongestLineNo,
        .wordsAndNumbers = words,
        .uniqueWords = s.UniqueCount - s.NumberCount,
        .repeatedWords = s.DuplicateCount,
        .numbers = s.NumberCount,
        // LongestWordLen is one less than the word's length.
        .longestWordLength = s.LongestWordLen + 1,
        .otherSigns = std::max<std::int64_t>(0, s.BoundaryCount - words),
    };
}

} // namespace telsom
