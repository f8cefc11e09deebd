/*
 * Keeps the running counts of a text and turns them into scores, bands and reading times.
 * AddSentence and Merge both rely on the longest sentences being sorted with most words first, and
 * leave them so. Evaluate derives the ratios and scores from finished counts; Combine merges
 * several texts' counts before evaluating once.
 */
#include "readability/Readability.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace telsom::readability {

void ReadabilityCounts::AddSentence(std::size_t source, std::int64_t line, std::int64_t count,
                                    std::u16string_view text) {
    ++sentences;
    if (count > kLongSentenceWords) ++longSentences;
    // The totals above take in a sentence even when the list does not: with ten kept and the
    // shortest at 30 words, another of 30 counts as long, but the earlier one keeps its place.
    if (longestSentences.size() == kLongestSentencesKept && count <= longestSentences.back().words)
        return;
    // After the last one with at least as many words: equal counts stay in text order.
    const auto at =
        std::upper_bound(longestSentences.begin(), longestSentences.end(), count,
                         [](std::int64_t c, const LongSentence& s) { return c > s.words; });
    if (longestSentences.size() == kLongestSentencesKept) longestSentences.pop_back();
    longestSentences.insert(at, LongSentence{source, line, count, std::u16string(text)});
}

void ReadabilityCounts::Merge(const ReadabilityCounts& other) {
    sentences += other.sentences;
    paragraphs += other.paragraphs;
    words += other.words;
    syllables += other.syllables;
    longSentences += other.longSentences;
    std::vector<LongSentence> both;
    both.reserve(longestSentences.size() + other.longestSentences.size());
    // On equal counts std::merge takes from the first range, so texts must be merged in text
    // order. Our sentences are moved; other's are copied, as it is const.
    std::merge(std::make_move_iterator(longestSentences.begin()),
               std::make_move_iterator(longestSentences.end()), other.longestSentences.begin(),
               other.longestSentences.end(), std::back_inserter(both),
               [](const LongSentence& a, const LongSentence& b) { return a.words > b.words; });
    if (both.size() > kLongestSentencesKept) both.resize(kLongestSentencesKept);
    longestSentences = std::move(both);
}

ReadingBand BandOf(double score) {
    // Lower edges of the bands above the first.
    constexpr std::array<double, 6> kEdges{30, 45, 60, 70, 80, 90};
    const double shown = std::round(score * 10) / 10;
    // The number of edges at or below the rounded score is the band's index, so ReadingBand must
    // keep its order. 59.97 becomes 60, which has three such edges: Normal.
    const auto above = std::upper_bound(kEdges.begin(), kEdges.end(), shown) - kEdges.begin();
    return static_cast<ReadingBand>(above);
}

std::string_view BandName(ReadingBand band) {
    switch (band) {
    case ReadingBand::VeryDifficult:
        return "zeer moeilijk";
    case ReadingBand::Difficult:
        return "moeilijk";
    case ReadingBand::FairlyDifficult:
        return "vrij moeilijk";
    case ReadingBand::Normal:
        return "normaal";
    case ReadingBand::FairlyEasy:
        return "vrij makkelijk";
    case ReadingBand::Easy:
        return "makkelijk";
    case ReadingBand::VeryEasy:
        return "zeer makkelijk";
    }
    return {};
}

double FleschDouma(double wordsPerSentence, double syllablesPerWord) {
    return 206.835 - 0.93 * wordsPerSentence - 77 * syllablesPerWord;
}

double Brouwer(double wordsPerSentence, double syllablesPerWord) {
    // The parameter is per word, hence the factor 100. For 15 words per sentence and 1.5 syllables
    // per word this gives 195 - 30 - 100.5 = 64.5, where FleschDouma gives 77.385.
    return 195 - 2 * wordsPerSentence - 0.67 * (100 * syllablesPerWord);
}

Readability Evaluate(ReadabilityCounts counts) {
    Readability r;
    const auto sentences = static_cast<double>(counts.sentences);
    const auto words = static_cast<double>(counts.words);
    if (counts.sentences > 0) {
        r.longSentenceShare = static_cast<double>(counts.longSentences) / sentences;
        r.wordsPerSentence = words / sentences;
    }
    if (counts.words > 0) r.syllablesPerWord = static_cast<double>(counts.syllables) / words;
    // A text without words gets no scores or bands, but its times below are 0 seconds.
    if (r.wordsPerSentence && r.syllablesPerWord && counts.words > 0) {
        r.fleschDouma = FleschDouma(*r.wordsPerSentence, *r.syllablesPerWord);
        r.fleschDoumaBand = BandOf(*r.fleschDouma);
        r.brouwer = Brouwer(*r.wordsPerSentence, *r.syllablesPerWord);
        r.brouwerBand = BandOf(*r.brouwer);
    }
    r.readingSeconds = words * 60 / kReadingWordsPerMinute;
    r.speakingSeconds = words * 60 / kSpeakingWordsPerMinute;
    r.counts = std::move(counts);
    return r;
}

Readability Combine(std::span<const Readability> parts) {
    ReadabilityCounts all;
    // Merged counts weigh each text by its size, which an average of scores would not.
    for (const Readability& part : parts)
        all.Merge(part.counts);
    return Evaluate(std::move(all));
}

} // namespace telsom::readability
