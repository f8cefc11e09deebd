// The word table of a chunk scanned beside others: distinct words in order of first
// arrival, and the chunk's words as indexes into them.

#include "scan/ChunkWords.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace telsom {
namespace {

struct Reference {
    std::vector<std::string> distinct;
    std::vector<std::uint32_t> ids;
    std::unordered_map<std::string, std::uint32_t> index;
    void Add(const std::string& word) {
        const auto [at, fresh] = index.emplace(word, static_cast<std::uint32_t>(distinct.size()));
        if (fresh) distinct.push_back(word);
        ids.push_back(at->second);
    }
};

// Words of every length from empty to 40 bytes, short ones that differ only in their
// length or in bytes past the eighth, and bytes of any value: the table's slots and
// tags must tell all of them apart, through its growth, and keep the order of
// arrival whichever way each word came in.
TEST(ChunkWords, GivesTheDistinctWordsInOrderAndEachWordsIndex) {
    std::mt19937 rng(9);
    ChunkWords words(rng());
    for (int chunk = 0; chunk < 3; ++chunk) { // Clear keeps the memory, not the words
        words.Clear();
        Reference want;
        for (int i = 0; i < 60000; ++i) {
            std::string word;
            switch (rng() % 4) {
            case 0:
                word = std::string(rng() % 17, 'a');
                break; // lengths alone
            case 1:
                word = "abcdefgh" + std::string(1 + rng() % 8, 'x'); // past the key
                word.back() = static_cast<char>('a' + rng() % 26);
                break;
            case 2:
                word.resize(17 + rng() % 24); // long
                for (char& c : word)
                    c = static_cast<char>('a' + rng() % 3);
                break;
            default:
                word.resize(rng() % 17); // any byte, zero included
                for (char& c : word)
                    c = static_cast<char>(rng() % 4 == 0 ? 0 : rng());
            }
            want.Add(word);
            if (word.size() <= ChunkWords::kPadded && rng() % 2 == 0) {
                std::string padded = word + std::string(ChunkWords::kPadded, '\xAA');
                words.AddPadded(std::string_view(padded.data(), word.size()));
            } else {
                words.Add(word);
            }
        }
        std::vector<std::string_view> texts;
        words.Texts(texts);
        ASSERT_EQ(texts.size(), want.distinct.size()) << "chunk " << chunk;
        for (std::size_t k = 0; k < texts.size(); ++k)
            ASSERT_EQ(texts[k], want.distinct[k]) << "chunk " << chunk << ", word " << k;
        ASSERT_EQ(words.Ids(), want.ids) << "chunk " << chunk;
    }
}

} // namespace
} // namespace telsom
