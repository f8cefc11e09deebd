#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telsom::readability {

// A sentence of more words than this is long.
inline constexpr std::int64_t kLongSentenceWords = 25;
inline constexpr std::size_t kLongestSentencesKept = 10;
// A kept sentence's text: its first 200 UTF-16 units, white space runs as one blank.
inline constexpr std::size_t kSentenceTextMax = 200;
inline constexpr double kReadingWordsPerMinute = 220;
inline constexpr double kSpeakingWordsPerMinute = 130;

struct LongSentence {
    std::size_t source = 0; // which text of several it comes from, as the analyser was told
    std::int64_t line = 0;  // the line where the sentence starts, from 1
    std::int64_t words = 0;
    std::u16string text;
    bool operator==(const LongSentence&) const = default;
};

// The counted figures of one text or of several; everything else follows from them.
struct ReadabilityCounts {
    std::int64_t sentences = 0;
    std::int64_t paragraphs = 0;
    std::int64_t words = 0;
    std::int64_t syllables = 0;
    std::int64_t longSentences = 0;
    // At most kLongestSentencesKept, most words first; equal counts in text order.
    std::vector<LongSentence> longestSentences;

    void AddSentence(std::size_t source, std::int64_t line, std::int64_t words,
                     std::u16string_view text);
    // Adds other's figures: sums, and the longest sentences of both (ours first on ties).
    void Merge(const ReadabilityCounts& other);
    bool operator==(const ReadabilityCounts&) const = default;
};

// The bands of both scores, from hard to easy. The lower edge belongs to the band:
// [0, 30) zeer moeilijk, [30, 45) moeilijk, [45, 60) vrij moeilijk, [60, 70) normaal,
// [70, 80) vrij makkelijk, [80, 90) makkelijk, [90, 100] zeer makkelijk; a score below 0
// or above 100 belongs to the band at that end. The band is taken from the score
// rounded to one decimal, the way it is shown, so that 29.96 ("30,0") is "moeilijk".
enum class ReadingBand {
    VeryDifficult,
    Difficult,
    FairlyDifficult,
    Normal,
    FairlyEasy,
    Easy,
    VeryEasy
};

ReadingBand BandOf(double score);
// The band's Dutch name, as the text output and the JSON keys show it (ASCII).
std::string_view BandName(ReadingBand band);

// Flesch-Douma: 206.835 - 0.93 x words per sentence - 77 x syllables per word.
double FleschDouma(double wordsPerSentence, double syllablesPerWord);
// Brouwer's reading index: 195 - 2 x words per sentence - 0.67 x syllables per 100 words.
double Brouwer(double wordsPerSentence, double syllablesPerWord);

// A text's figures. A figure that would divide by zero (no sentence, no word) is empty.
struct Readability {
    ReadabilityCounts counts;
    std::optional<double> wordsPerSentence;
    std::optional<double> syllablesPerWord;
    std::optional<double> fleschDouma;
    std::optional<ReadingBand> fleschDoumaBand;
    std::optional<double> brouwer;
    std::optional<ReadingBand> brouwerBand;
    // The long sentences' share of all sentences, from 0 to 1.
    std::optional<double> longSentenceShare;
    double readingSeconds = 0;
    double speakingSeconds = 0;
};

Readability Evaluate(ReadabilityCounts counts);
// The combined figures of several texts: their counts merged, then evaluated.
Readability Combine(std::span<const Readability> parts);

} // namespace telsom::readability
