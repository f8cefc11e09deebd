#include "report/SummaryFigures.h"

#include "scan/ScanState.h"
#include "words/FoldResult.h"

#include <algorithm>

namespace telsom {

namespace {

// The distinct words of the folded table and their repeats. An entry holding a digit
// is a number (a word never holds one), so the three parts of the total (distinct
// words, repeated words, numbers) add up to it.
struct WordEntries {
    std::int64_t distinct = 0;
    std::int64_t repeats = 0;
};

bool IsNumber(std::u16string_view entry) {
    return std::any_of(entry.begin(), entry.end(),
                       [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

SummaryFigures Figures(const ScanCounts& s, std::int64_t words, const WordEntries& entries) {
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
        .uniqueWords = entries.distinct,
        .repeatedWords = entries.repeats,
        .numbers = s.NumberCount,
        // LongestWordLen is one less than the word's length, and 0 until a word has
        // become the longest (which takes two characters): then there is none to show.
        .longestWordLength = s.LongestWordLen == 0 ? 0 : s.LongestWordLen + 1,
        .otherSigns = std::max<std::int64_t>(0, s.BoundaryCount - words),
    };
}

} // namespace

SummaryFigures ComputeSummaryFigures(const ScanCounts& s, const FoldResult& fold) {
    WordEntries entries;
    for (std::size_t i = 0; i < fold.WordTable.size(); ++i) {
        if (IsNumber(fold.WordTable[i])) continue;
        ++entries.distinct;
        entries.repeats += fold.WordCounts[i] - 1;
    }
    return Figures(s, fold.UniqueCount + fold.DuplicateCount, entries);
}

SummaryFigures ComputeTextFigures(const ScanCounts& s, const TextTable& table,
                                  std::span<const RowCount> rows) {
    WordEntries entries;
    std::int64_t words = 0;
    for (const RowCount& r : rows) {
        words += r.count;
        if (IsNumber(table[r.row])) continue;
        ++entries.distinct;
        entries.repeats += r.count - 1;
    }
    return Figures(s, words, entries);
}

} // namespace telsom
