// The words of the workers of a scan, each in a tally of its own, and their merge:
// the distinct words in order of first arrival over all tallies, their counts, and
// each recorded occurrence's place among them.

#include "scan/TallyMerge.h"
#include "scan/WordTally.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace telsom {
namespace {

// Words of every length from empty to 40 bytes, short ones that differ only in their
// length or in bytes past the eighth, and bytes of any value: the slots and tags must
// tell all of them apart, through the tables' growth.
std::string RandomWord(std::mt19937& rng) {
    std::string word;
    switch (rng() % 4) {
    case 0:
        return std::string(rng() % 17, 'a'); // lengths alone
    case 1:
        word = "abcdefgh" + std::string(1 + rng() % 8, 'x'); // past the key
        word.back() = static_cast<char>('a' + rng() % 26);
        return word;
    case 2:
        word.resize(17 + rng() % 24); // long
        for (char& c : word)
            c = static_cast<char>('a' + rng() % 3);
        return word;
    default:
        word.resize(rng() % 17); // any byte, zero included
        for (char& c : word)
            c = static_cast<char>(rng() % 4 == 0 ? 0 : rng());
        return word;
    }
}

struct Case {
    unsigned tallies, threads;
    int words;
};

class TallyMergeTest : public testing::TestWithParam<Case> {};

// The text's words in segments, each segment on a tally picked at random (in order on
// each tally, as the scan hands them out), sometimes padded: the merge must give
// exactly what one pass over the words in order gives.
TEST_P(TallyMergeTest, GivesTheWordsOfOneScanInOrder) {
    const Case c = GetParam();
    std::mt19937 rng(9 + c.tallies);
    const std::uint64_t seed = rng();
    std::vector<std::unique_ptr<WordTally>> owned;
    std::vector<WordTally*> tallies;
    for (unsigned t = 0; t < c.tallies; ++t) {
        owned.push_back(std::make_unique<WordTally>(seed));
        tallies.push_back(owned.back().get());
    }
    std::vector<std::string> distinct;
    std::unordered_map<std::string, std::size_t> index;
    std::vector<std::uint64_t> counts;
    std::vector<std::size_t> want; // every word's place in distinct
    struct Segment {
        unsigned tally;
        std::vector<std::uint32_t> occurrences;
    };
    std::vector<Segment> segments;
    segments.reserve(c.words);
    for (int i = 0; i < c.words;) {
        Segment& segment = segments.emplace_back(Segment{rng() % c.tallies, {}});
        WordTally& tally = *tallies[segment.tally];
        tally.StartSegment(segments.size(), &segment.occurrences);
        for (int n = 1 + static_cast<int>(rng() % 3000); n > 0 && i < c.words; --n, ++i) {
            const std::string word = RandomWord(rng);
            const auto [at, fresh] = index.emplace(word, distinct.size());
            if (fresh) {
                distinct.push_back(word);
                counts.push_back(0);
            }
            ++counts[at->second];
            want.push_back(at->second);
            if (word.size() <= WordTally::kPadded && rng() % 2 == 0) {
                const std::string padded = word + std::string(WordTally::kPadded, '\xAA');
                tally.AddPadded(std::string_view(padded.data(), word.size()));
            } else {
                tally.Add(word);
            }
        }
    }
    const MergedWords merged = MergeTallies(tallies, Workers(c.threads), true);
    ASSERT_EQ(merged.texts.size(), distinct.size());
    for (std::size_t k = 0; k < distinct.size(); ++k) {
        ASSERT_EQ(merged.texts[k], distinct[k]) << "word " << k;
        ASSERT_EQ(merged.counts[k], counts[k]) << "word " << k;
    }
    std::vector<std::size_t> got;
    for (const Segment& segment : segments) {
        for (const std::uint32_t e : segment.occurrences)
            got.push_back(merged.ranks[segment.tally][e]);
    }
    EXPECT_EQ(got, want);
}

// One tally on one thread, a few tallies, and enough words for many shards on many
// threads.
INSTANTIATE_TEST_SUITE_P(Rows, TallyMergeTest,
                         testing::Values(Case{1, 1, 60000}, Case{3, 2, 20000}, Case{9, 8, 200000}));

} // namespace
} // namespace telsom
