// A scan worker's words (RangeWords) and their merge by shard (SpellingShards): every
// spelling once, in order of first arrival over all workers, with its count.

#include "scan/RangeWords.h"
#include "scan/SpellingShards.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace telsom {
namespace {

struct Case {
    const char* name;
    unsigned workers, shardBits, slotBits;
    std::size_t words, segmentWords; // in all, and a segment's at most
};

class RangeWordsMerge : public ::testing::TestWithParam<Case> {};

// Words of every length from empty to 40 bytes, short ones that differ only in their
// length or in bytes past the eighth, bytes of any value (zero included), a few
// frequent ones and many rare ones: through tables that fill up and sweep, logs
// merged now and then, and segments shared out over the workers in text order.
TEST_P(RangeWordsMerge, GivesEverySpellingOnceInOrderOfFirstArrivalWithItsCount) {
    const Case c = GetParam();
    std::mt19937 rng(17);
    auto word = [&] {
        std::string w;
        switch (rng() % 5) {
        case 0:
            return std::string(rng() % 17, 'a'); // lengths alone
        case 1:
            w = "abcdefgh" + std::string(1 + rng() % 8, 'x'); // past the first eight
            w.back() = static_cast<char>('a' + rng() % 26);
            return w;
        case 2:
            w.resize(17 + rng() % 24); // long
            for (char& ch : w)
                ch = static_cast<char>('a' + rng() % 3);
            return w;
        case 3:
            w.resize(rng() % 17); // any byte
            for (char& ch : w)
                ch = static_cast<char>(rng() % 4 == 0 ? 0 : rng());
            return w;
        default:
            return std::string(1, static_cast<char>('a' + rng() % 4)); // frequent
        }
    };
    const std::uint64_t seed = rng();
    std::vector<std::unique_ptr<RangeWords>> workers;
    std::vector<RangeWords*> all;
    for (unsigned k = 0; k < c.workers; ++k) {
        workers.push_back(std::make_unique<RangeWords>(seed, c.shardBits, c.slotBits));
        all.push_back(workers.back().get());
    }
    SpellingShards shards(seed, c.shardBits, 0);
    const Workers side(4);

    std::vector<std::string> firsts; // the reference: spellings in order, and counts
    std::map<std::string, std::uint64_t> counts;
    std::uint64_t segment = 0;
    for (std::size_t done = 0; done < c.words; ++segment) {
        RangeWords& words = *workers[rng() % c.workers];
        words.StartSegment(segment);
        const std::size_t n = std::min<std::size_t>(1 + rng() % c.segmentWords, c.words - done);
        for (std::size_t i = 0; i < n; ++i, ++done) {
            const std::string w = word();
            if (counts[w]++ == 0) firsts.push_back(w);
            if (w.size() <= RangeWords::kPadded && rng() % 2 == 0) {
                const std::string room = w + std::string(RangeWords::kPadded, '\xAA');
                words.AddPadded(std::string_view(room.data(), w.size()));
            } else {
                words.Add(w);
            }
        }
        if (rng() % 8 == 0) shards.TakeLogs(all, side);
    }
    shards.TakeLogs(all, side);
    shards.TakeTables(all, side);
    const SpellingShards::Ordered got = shards.InOrder(side);
    ASSERT_EQ(got.Size(), firsts.size());
    for (std::size_t k = 0; k < firsts.size(); ++k) {
        ASSERT_EQ(got.Text(k), firsts[k]) << "spelling " << k;
        ASSERT_EQ(got.Count(k), counts[firsts[k]]) << "spelling " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeWordsMerge,
                         ::testing::Values(Case{"OneWorkerOneShard", 1, 0, 12, 50000, 5000},
                                           Case{"FullTablesThatSweep", 3, 4, 8, 200000, 3000},
                                           Case{"ManyWorkersShortSegments", 9, 8, 10, 60000, 40},
                                           Case{"LargeTables", 2, 6, 16, 80000, 20000}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace telsom
