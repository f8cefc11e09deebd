#pragma once

#include "scan/RangeWords.h"

#include "platform/system/Workers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// The merge of the words that a scan's workers found (RangeWords): every spelling
// once with its count and its first position in the text.
//
// The spellings are cut into shards by the top bits of their hash, and each shard is
// taken in by one worker at a time, without locks: a shard holds 1/2^bits of the
// vocabulary (for the benchmark text's 693 k spellings and 256 shards about 2.7 k,
// some 150 KB), so its table stays in that core's cache while the logs stream by.
// The order of first arrival, which the list's ids follow, comes at the end from the
// first positions: each shard sorts its own, then ranges of positions are gathered
// from all shards and placed side by side.
class SpellingShards final {
  public:
    // expected: the spellings the text likely holds, for the shards' first tables.
    // seed: the workers' (RangeWords).
    SpellingShards(std::uint64_t seed, unsigned shardBits, std::size_t expected);

    // Every word the workers logged, counted in (after their Flush); their logs are
    // emptied.
    void TakeLogs(const std::vector<RangeWords*>& from, const Workers& workers);
    // Every spelling of the workers' tables, counted in; the tables are emptied.
    void TakeTables(const std::vector<RangeWords*>& from, const Workers& workers);

    // The spellings in order of first arrival: Latin-1 texts, each followed by
    // readable memory up to Spelling::kShort bytes from its start, and their counts.
    // They point into the shards, which are not to be changed while they are in use,
    // until Clear.
    class Ordered;
    Ordered InOrder(const Workers& workers);
    void Clear();

  private:
    struct Word {
        std::uint64_t key, tail;
        std::uint64_t first, count;
        std::uint32_t hash, length;
        std::uint64_t at; // a long word's text in Shard::text
    };

  public:
    class Ordered {
      public:
        std::size_t Size() const { return words_.size(); }
        std::string_view Text(std::size_t i) const {
            return {reinterpret_cast<const char*>(words_[i]->at), words_[i]->length};
        }
        std::uint64_t Count(std::size_t i) const { return words_[i]->count; }

      private:
        friend class SpellingShards;
        std::vector<const Word*> words_;
    };

  private:
    struct Shard {
        // Open addressing, linear probing, at most half full: the hash's low 32 bits
        // over the word's index plus one (0: free).
        std::vector<std::uint64_t> slots;
        std::vector<Word> words;
        std::string text;
        void Count(const Word& w, const char* longWord);
        void Grow();
    };

    std::uint64_t seed_;
    unsigned shardBits_;
    std::vector<Shard> shards_;
};

} // namespace telsom
