#pragma once

#include "scan/Spelling.h"

#include "platform/memory/HugeArray.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// The words one worker of a scan finds in the ranges of the text it scans, kept so
// that the workers never share a table and seldom wait for main memory.
//
// A table of its own, sized to the worker's share of the processor's caches, counts
// the words of up to 16 bytes it holds, with each one's first position. It keeps the frequent ones:
// when it is full and has missed many words since, the spellings it met seldom in that time go out
// (Sweep) and make room. Every word it does not hold is logged as a Miss in text order, in the log
// of its hash's shard, and so is every spelling that goes out of the table, with its count; the
// merge (SpellingShards) takes the logs in shard by shard, each shard's table a small part of the
// text's vocabulary.
//
// A position is a segment's number (StartSegment, in the text's order) in the high
// bits and the word's place in the segment below, so positions compare as the words'
// order in the text, whichever worker saw them. The hashes are seeded, as the list's
// are (the words come from outside); every worker of one scan takes the same seed. The
// table's is two multiplies, and a probe longer than kLongestProbe logs the word
// instead, so that words crafted to share slots cost a log entry each at most.
class RangeWords final {
  public:
    static constexpr std::size_t kPadded = Spelling::kShort;
    static constexpr unsigned kSegmentShift = 40; // 2^40 words a segment at most
    // Slots of 32 bytes, half of them filled at most: a word that is not there is
    // known after two or three slots on average.

    struct Miss {
        std::uint64_t key, tail; // a long word: key is its offset in LongText
        std::uint64_t position;  // its first
        std::uint32_t length;
        std::uint32_t count;
    };
    struct Slot {
        std::uint64_t key, tail;
        std::uint64_t first;
        std::uint32_t count; // 0: free
        std::uint8_t length;
        std::uint8_t recent; // words counted since the last sweep, at most 255
        std::uint16_t spare;
    };
    static_assert(sizeof(Slot) == 32);

    // 2^slotBits slots.
    RangeWords(std::uint64_t seed, unsigned shardBits, unsigned slotBits);

    // The words from now on belong to segment `segment`.
    void StartSegment(std::uint64_t segment) {
        Resolve();
        position_ = segment << kSegmentShift;
    }

    // word: Latin-1, one byte a unit.
    void Add(std::string_view word) {
        if (word.size() <= kPadded) {
            char padded[kPadded] = {};
            if (!word.empty()) std::memcpy(padded, word.data(), word.size()); // data() may be null
            AddPadded(std::string_view(padded, word.size()));
        } else {
            Resolve(); // in order
            Log(Spelling::Of(word, seed_), word.data(), position_++, 1);
        }
    }
    // A word of at most kPadded bytes that readable memory follows up to kPadded bytes
    // from its start. Words are looked up kBatch at a time: their hashes are
    // independent and their slots fetched together.
    [[gnu::always_inline]] void AddPadded(std::string_view word) {
        Pending& p = pending_[pendingCount_];
        std::memcpy(&p.key, word.data(), 8);
        std::memcpy(&p.tail, word.data() + 8, 8);
        p.length = static_cast<std::uint32_t>(word.size());
        if (++pendingCount_ == kBatch) Resolve();
    }
    // Every word added so far is counted or logged.
    void Flush() { Resolve(); }

    // The merge's side: the logs by shard, the long words' texts, the table.
    const std::vector<Miss>& Log(std::size_t shard) const { return logs_[shard]; }
    const char* LongText() const { return longText_.data(); }
    std::size_t Logged() const { return logged_; }
    void ClearLogs();
    const HugeArray<Slot>& Table() const { return slots_; }
    // A table slot's spelling, with its full hash.
    Spelling SpellingOf(const Slot& slot) const {
        return Spelling::OfPadded(reinterpret_cast<const char*>(&slot.key), slot.length, seed_);
    }
    void ClearTable();

  private:
    static constexpr std::size_t kBatch = 32;
    static constexpr std::size_t kLongestProbe = 32;
    // A full table sweeps after this many misses: about the words in which a spelling
    // of the table's least frequent kept ones comes twice (Zipf's law).
    std::size_t SweepAfter() const { return 8 * mostHeld_; }
    struct Pending {
        std::uint64_t key, tail;
        std::uint32_t length;
    };
    std::size_t SlotOf(std::uint64_t key, std::uint64_t tail) const {
        return (((key ^ seed_) * 0x9E3779B97F4A7C15ULL) ^ tail) * 0xC2B2AE3D27D4EB4FULL >>
               (64 - slotBits_);
    }
    void Resolve();
    void Log(const Spelling& s, const char* longWord, std::uint64_t position, std::uint32_t count);
    void Sweep();

    std::uint64_t seed_;
    unsigned shardShift_;
    unsigned slotBits_;
    std::size_t mostHeld_;
    std::uint64_t position_ = 0;
    HugeArray<Slot> slots_;
    std::size_t held_ = 0;
    std::size_t missed_ = 0; // since the last sweep
    Pending pending_[kBatch];
    std::size_t pendingCount_ = 0;
    std::vector<std::vector<Miss>> logs_;
    std::string longText_;
    std::size_t logged_ = 0;
};

} // namespace telsom
