#pragma once

#include "scan/WordFeeder.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// The words of one chunk of a text scanned beside other chunks: each distinct word
// once, in order of first arrival, and the chunk's words as ids into them. The chunk
// is merged into the word list afterwards, a distinct word a lookup there.
//
// Why a table of its own: a chunk of a few MiB holds some tens of thousands of
// distinct words (Zipf's law: a few thousand of them make most of its words), so its
// table stays in the core's cache, where the list's table of every word of the text
// does not; and the chunks' tables fill side by side.
//
// The hash is seeded, as the list's is: the words come from outside.
class ChunkWords final {
  public:
    static constexpr std::size_t kPadded = WordFeeder::kPadded;

    explicit ChunkWords(std::uint64_t seed) : seed_(seed) { Clear(); }

    // Empties the chunk and keeps its memory for the next.
    void Clear();
    [[gnu::always_inline]] void Add(std::string_view word) {
        if (word.size() <= kPadded) {
            char padded[kPadded] = {};
            if (!word.empty()) std::memcpy(padded, word.data(), word.size()); // data() may be null
            AddPadded(std::string_view(padded, word.size()));
        } else {
            Flush(); // in order
            ids_.push_back(AddLong(word));
        }
    }
    // A word of at most kPadded bytes that readable memory follows up to kPadded
    // bytes from its start. Its slot is fetched now and looked at kAhead words later,
    // so that the cache misses of a table too large for the core's cache overlap.
    [[gnu::always_inline]] void AddPadded(std::string_view word) {
        Pending& p = pending_[added_ % kAhead];
        if (added_ >= kAhead) ids_.push_back(Resolve(p));
        std::memcpy(&p.key, word.data(), 8);
        std::memcpy(&p.tail, word.data() + 8, 8);
        const std::size_t n = word.size();
        p.key &= n >= 8 ? ~0ULL : n == 0 ? 0 : ~0ULL >> (64 - 8 * n);
        p.tail &= n <= 8 ? 0 : n >= 16 ? ~0ULL : ~0ULL >> (64 - 8 * (n - 8));
        p.length = static_cast<std::uint32_t>(n);
        p.hash = ShortHash(p.key, p.tail, n);
        __builtin_prefetch(&slots_[p.hash & (slots_.size() - 1)]);
        ++added_;
    }
    // Looks up the words whose slots are still on their way.
    void Flush() {
        const std::size_t from = added_ > kAhead ? added_ - kAhead : 0;
        for (std::size_t k = from; k < added_; ++k)
            ids_.push_back(Resolve(pending_[k % kAhead]));
        added_ = 0;
    }

    // The distinct words in order of first arrival, each followed by readable memory
    // up to StringPool::kReadAhead bytes from its start.
    void Texts(std::vector<std::string_view>& texts);
    // The chunk's words, in order, as indexes into Texts.
    const std::vector<std::uint32_t>& Ids() const { return ids_; }

  private:
    // A slot: a short word's first eight bytes, and a tag of the hash's high bits
    // over its length (kLongTag: longer than eight), so that a word of up to eight
    // bytes is found without a visit to its entry. Free: index 0.
    struct Slot {
        std::uint64_t key;
        std::uint32_t tag;
        std::uint32_t index; // the entry's, plus one
    };
    static constexpr std::uint32_t kLongTag = 0xF;
    struct Entry {
        std::uint64_t key, tail; // a short word's bytes, zero beyond its length
        std::uint32_t start, length;
    };
    struct Pending {
        std::uint64_t key, tail, hash;
        std::uint32_t length;
    };
    static constexpr std::size_t kAhead = 16;

    static std::uint64_t Mix(std::uint64_t h) {
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebULL;
        return h ^ (h >> 31);
    }
    std::uint64_t ShortHash(std::uint64_t key, std::uint64_t tail, std::size_t n) const {
        return Mix(Mix(key ^ seed_) ^ tail ^ n);
    }
    static std::uint32_t TagOf(std::uint64_t hash, std::size_t n) {
        return (static_cast<std::uint32_t>(hash >> 32) & ~kLongTag) |
               (n <= 8 ? static_cast<std::uint32_t>(n) : kLongTag);
    }
    std::uint64_t LongHash(const char* text, std::size_t n) const;
    [[gnu::always_inline]] std::uint32_t Resolve(const Pending& p) {
        const std::uint32_t tag = TagOf(p.hash, p.length);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = p.hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.index == 0) return Insert(at, p.hash, {}, p.key, p.tail, p.length);
            if (slot.tag != tag || slot.key != p.key) continue;
            if (p.length <= 8) return slot.index - 1;
            const Entry& e = entries_[slot.index - 1];
            if (e.tail == p.tail && e.length == p.length) return slot.index - 1;
        }
    }
    std::uint32_t AddLong(std::string_view word);
    // word: a long word's text; empty for a short one, whose bytes are key and tail.
    std::uint32_t Insert(std::size_t at, std::uint64_t hash, std::string_view word,
                         std::uint64_t key, std::uint64_t tail, std::size_t n);
    void Grow();

    std::uint64_t seed_;
    std::string text_; // the distinct words one after another
    std::vector<Entry> entries_;
    std::vector<Slot> slots_; // open addressing, linear probing, load <= 3/4
    std::vector<std::uint32_t> ids_;
    Pending pending_[kAhead];
    std::size_t added_ = 0; // words added since the last Flush
};

} // namespace telsom
