#pragma once

#include "platform/memory/HugeArray.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// The words one worker of a scan finds: each distinct spelling once, with how often
// it came and the position in the text of its first occurrence. The workers' tallies
// are merged at the end of the text (TallyMerge), and the positions give the order of
// first arrival that the list's ids follow, whichever worker saw a word first.
//
// Why a table a worker and not one for the text: a worker's share holds far fewer
// spellings than the text (Zipf's law: a few thousand make most of its words), so
// its slots stay in the core's cache, and the workers fill theirs without locks.
//
// A position is a segment's number (set by StartSegment, in the text's order) in the
// high bits and the word's place in the segment below. For a list that keeps the
// reading order, a segment also records its words as entry indexes.
//
// The hash is seeded, as the list's is: the words come from outside. Every tally of
// one scan takes the same seed, so that the merge can shard by it.
class WordTally final {
  public:
    static constexpr std::size_t kPadded = 16;
    static constexpr unsigned kSegmentShift = 40; // 2^40 words a segment at most

    // expected: the spellings it will likely hold, for the first table's size.
    explicit WordTally(std::uint64_t seed, std::size_t expected = 0);

    // The words from now on belong to segment `segment`; their entry indexes go to
    // occurrences too, if it is not null.
    void StartSegment(std::uint64_t segment, std::vector<std::uint32_t>* occurrences) {
        Flush();
        position_ = segment << kSegmentShift;
        occurrences_ = occurrences;
    }

    // word: Latin-1, one byte a unit.
    [[gnu::always_inline]] void Add(std::string_view word) {
        if (word.size() <= kPadded) {
            char padded[kPadded] = {};
            if (!word.empty()) std::memcpy(padded, word.data(), word.size()); // data() may be null
            AddPadded(std::string_view(padded, word.size()));
        } else {
            Flush(); // in order
            Counted(AddLong(word, position_++));
        }
    }
    // A word of at most kPadded bytes that readable memory follows up to kPadded
    // bytes from its start. Its slot is fetched now and looked at kAhead words later,
    // so that the cache misses of a table too large for the core's cache overlap.
    [[gnu::always_inline]] void AddPadded(std::string_view word) {
        Pending& p = pending_[added_ % kAhead];
        if (added_ >= kAhead) Counted(Resolve(p));
        std::memcpy(&p.key, word.data(), 8);
        std::memcpy(&p.tail, word.data() + 8, 8);
        const std::size_t n = word.size();
        p.key &= n >= 8 ? ~0ULL : n == 0 ? 0 : ~0ULL >> (64 - 8 * n);
        p.tail &= n <= 8 ? 0 : n >= 16 ? ~0ULL : ~0ULL >> (64 - 8 * (n - 8));
        p.length = static_cast<std::uint32_t>(n);
        p.position = position_++;
        p.hash = ShortHash(p.key, p.tail, n);
        __builtin_prefetch(&slots_[p.hash & (slots_.size() - 1)]);
        ++added_;
    }
    // Counts the words whose slots are still on their way.
    void Flush() {
        const std::size_t from = added_ > kAhead ? added_ - kAhead : 0;
        for (std::size_t k = from; k < added_; ++k)
            Counted(Resolve(pending_[k % kAhead]));
        added_ = 0;
    }

    // The distinct spellings, in the order this tally first saw them.
    std::size_t Size() const { return entries_.size(); }
    // Each text is followed by readable memory up to kPadded bytes from its start once
    // Seal was called (after the last word).
    std::string_view Text(std::size_t entry) const {
        return {text_.data() + entries_[entry].start, entries_[entry].length};
    }
    // Count once Seal was called.
    std::uint64_t Count(std::size_t entry) const { return counts_[entry]; }
    std::uint64_t First(std::size_t entry) const { return entries_[entry].first; }
    // The seeded hash of an entry's text, the same in every tally of the seed.
    std::uint64_t Hash(std::size_t entry) const { return entries_[entry].hash; }
    void Seal();

  private:
    // A slot: a short word's bytes, its count, and a tag of the hash's high bits over
    // its length (kLongTag: longer than kPadded), so that a word of up to kPadded
    // bytes is found and counted in its slot alone, one cache line fetched ahead.
    // Free: index 0.
    struct Slot {
        std::uint64_t key, tail; // a short word's bytes, zero beyond its length
        std::uint64_t count;
        std::uint32_t tag;
        std::uint32_t index; // the entry's, plus one
    };
    static_assert(sizeof(Slot) == 32);
    static constexpr std::uint32_t kLengthBits = 0x1F;
    static constexpr std::uint32_t kLongTag = 0x1F;
    struct Entry {
        std::uint64_t first; // position of the first occurrence
        std::uint64_t hash;
        std::uint32_t start, length;
    };
    struct Pending {
        std::uint64_t key, tail, hash, position;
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
        return (static_cast<std::uint32_t>(hash >> 32) & ~kLengthBits) |
               (n <= kPadded ? static_cast<std::uint32_t>(n) : kLongTag);
    }
    std::uint64_t LongHash(const char* text, std::size_t n) const;
    [[gnu::always_inline]] void Counted(Slot& slot) {
        ++slot.count;
        if (occurrences_) occurrences_->push_back(slot.index - 1);
    }
    [[gnu::always_inline]] Slot& Resolve(const Pending& p) {
        const std::uint32_t tag = TagOf(p.hash, p.length);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = p.hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.index == 0) return Insert(at, p.hash, {}, p.key, p.tail, p.length, p.position);
            if (slot.tag == tag && slot.key == p.key && slot.tail == p.tail) return slot;
        }
    }
    Slot& AddLong(std::string_view word, std::uint64_t position);
    // word: a long word's text; empty for a short one, whose bytes are key and tail.
    Slot& Insert(std::size_t at, std::uint64_t hash, std::string_view word, std::uint64_t key,
                 std::uint64_t tail, std::size_t n, std::uint64_t position);
    void Grow();
    // The slot of entry index, after a Grow.
    Slot& Find(std::uint32_t index);

    std::uint64_t seed_;
    std::string text_; // the distinct words one after another
    std::vector<Entry> entries_;
    std::vector<std::uint64_t> counts_; // by entry, from the slots by Seal
    HugeArray<Slot> slots_;             // open addressing, linear probing, load <= 3/4
    std::vector<std::uint32_t>* occurrences_ = nullptr;
    std::uint64_t position_ = 0;
    Pending pending_[kAhead];
    std::size_t added_ = 0; // words added since the last Flush
    bool sealed_ = false;
};

} // namespace telsom
