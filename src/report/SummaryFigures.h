#pragma once

#include <cstdint>
#include <span>

namespace telsom {

struct FoldResult;
struct ScanCounts;
class TextTable;

// The figures the fifteen summary labels show, worked out from a scan's counts and
// the fold's result in this one place: the labels and telsom-scan's JSON both take them from here.
struct SummaryFigures {
    std::int64_t characters;              // Label0: blanks and tabs included
    std::int64_t charactersWithoutBlanks; // Label1
    std::int64_t letters;                 // Label8: A-Z and a-z
    std::int64_t digits;                  // Label4
    std::int64_t lines;                   // Label6
    std::int64_t textLines;               // Label3: less empty lines (may be negative)
    std::int64_t emptyLines;              // Label13
    std::int64_t longestLineLength;       // Label12, before its literal
    std::int64_t longestLineNumber;       // Label12, after it
    std::int64_t wordsAndNumbers;         // Label2: every occurrence
    std::int64_t uniqueWords;             // Label15: distinct words, numbers not among them
    std::int64_t repeatedWords;           // Label18: occurrences of words beyond the first
    std::int64_t numbers;                 // Label20: every occurrence
    std::int64_t longestWordLength;       // Label7: 0 while there is no longest word
    std::int64_t otherSigns;              // Label17: word starts that listed nothing, >= 0
};

SummaryFigures ComputeSummaryFigures(const ScanCounts& s, const FoldResult& fold);

// A table row and how often one text of several holds it.
struct RowCount {
    std::uint32_t row;
    std::int64_t count;
};

// The same figures for one text of several scanned into one analysis: its own
// counts, and the rows of the combined table its words went to, each once.
SummaryFigures ComputeTextFigures(const ScanCounts& s, const TextTable& table,
                                  std::span<const RowCount> rows);

} // namespace telsom
