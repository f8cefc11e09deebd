/*
 * Merges the counts of several RangeWords into one count a spelling and lists the spellings by
 * first position. TakeLogs and TakeTables give each shard to one task, which alone writes it
 * through Shard::Count, without locks. This needs the same seed and shard bits on both sides, so
 * that a spelling falls in one shard wherever it was met. InOrder then drops the slots and returns
 * pointers into the shards, so all counting comes before it, and Clear only after the order has
 * been used.
 */
#include "scan/SpellingShards.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace telsom {

namespace {

constexpr std::size_t kFirstSlots = 64;
// Misses taken in ahead of the one being counted: their slots are fetched kAhead
// misses ahead, and kPeek ahead a slot that is in is followed to its word.
constexpr std::size_t kAhead = 16;
constexpr std::size_t kPeek = 8;

} // namespace

SpellingShards::SpellingShards(std::uint64_t seed, unsigned shardBits, std::size_t expected)
    : seed_(seed), shardBits_(shardBits), shards_(std::size_t{1} << shardBits) {
    // Only for a large text: a small one's shards grow from a few slots.
    const std::size_t each = expected >> shardBits;
    // For 2^20 expected spellings and 6 shard bits, each is 16384: room for 20480 words, and
    // bit_ceil(40961) = 65536 slots. The slot count must be a power of two, as Count and Grow mask
    // with size - 1.
    if (each < 1024) return;
    for (Shard& shard : shards_) {
        shard.words.reserve(each + each / 4);
        shard.slots.assign(std::bit_ceil(2 * (each + each / 4) + 1), 0);
    }
}

// Goes from no slots to 64, then doubles. A slot carries 32 bits of its word's hash in its high
// half, so the slots are placed again without reading the words.
void SpellingShards::Shard::Grow() {
    std::vector<std::uint64_t> grown(std::max(kFirstSlots, slots.size() * 2), 0);
    const std::size_t mask = grown.size() - 1;
    for (const std::uint64_t slot : slots) {
        if (slot == 0) continue;
        std::size_t at = (slot >> 32) & mask;
        while (grown[at] != 0)
            at = (at + 1) & mask;
        grown[at] = slot;
    }
    slots.swap(grown);
}

// Adds w to the spelling it equals, or appends it as a new one. longWord is read only for lengths
// above kShort. Growing first keeps at least half of the slots free, so the probe always ends.
void SpellingShards::Shard::Count(const Word& w, const char* longWord) {
    if ((words.size() + 1) * 2 > slots.size()) Grow();
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = w.hash & mask;; at = (at + 1) & mask) {
        const std::uint64_t slot = slots[at];
        if (slot == 0) {
            Word& added = words.emplace_back(w);
            if (w.length > Spelling::kShort) {
                // An offset, as text may move with later appends; InOrder turns it into an
                // address.
                added.at = text.size();
                text.append(longWord, w.length);
            }
            // The low half is the word's index plus one, so a taken slot is never 0: the first
            // word, with hash 0xABCD0001, gives 0xABCD000100000001.
            slots[at] = std::uint64_t{w.hash} << 32 | words.size();
            return;
        }
        if (slot >> 32 != w.hash) continue;
        Word& held = words[static_cast<std::uint32_t>(slot) - 1];
        if (held.length != w.length || held.key != w.key || held.tail != w.tail) continue;
        // For a long word key and tail cover only the first 16 bytes, so the whole text decides.
        if (w.length > Spelling::kShort &&
            std::memcmp(text.data() + held.at, longWord, w.length) != 0)
            continue;
        held.count += w.count;
        // Logs and tables come worker by worker, and a sweep logs old positions late, so a later
        // entry may hold the earlier position.
        held.first = std::min(held.first, w.first);
        return;
    }
}

// Flush comes first because it can still add log entries, and the logs are cleared only after the
// run, since every shard reads the long texts.
void SpellingShards::TakeLogs(const std::vector<RangeWords*>& from, const Workers& workers) {
    for (RangeWords* words : from)
        words->Flush();
    workers.Run(shards_.size(), [&](std::size_t s) {
        Shard& shard = shards_[s];
        for (const RangeWords* words : from) {
            const std::vector<RangeWords::Miss>& log = words->Log(s);
            const char* longText = words->LongText();
            auto spelled = [&](const RangeWords::Miss& m) {
                return m.length <= Spelling::kShort
                           ? Spelling::OfPadded(reinterpret_cast<const char*>(&m.key), m.length,
                                                seed_)
                           : Spelling::Of({longText + m.key, m.length}, seed_);
            };
            std::uint32_t hashes[kAhead]; // of the misses ahead, by place modulo kAhead
            auto fetch = [&](std::size_t i) {
                // Computes the hash exactly as RangeWords did, from the same seed, because a Miss
                // does not carry it.
                hashes[i % kAhead] = static_cast<std::uint32_t>(spelled(log[i]).hash);
                if (!shard.slots.empty())
                    __builtin_prefetch(&shard.slots[hashes[i % kAhead] & (shard.slots.size() - 1)]);
            };
            for (std::size_t i = 0; i < log.size() && i < kAhead; ++i)
                fetch(i);
            for (std::size_t i = 0; i < log.size(); ++i) {
                const RangeWords::Miss& m = log[i];
                // Read before the fetch below, which reuses the place: at i = 3, miss 19
                // overwrites place 3.
                const std::uint32_t hash = hashes[i % kAhead];
                if (i + kAhead < log.size()) fetch(i + kAhead);
                if (i + kPeek < log.size() && !shard.slots.empty()) {
                    // Only a hint: the first slot probed may belong to another spelling, or the
                    // table may have grown since. Count does its own search.
                    const std::uint64_t slot =
                        shard.slots[hashes[(i + kPeek) % kAhead] & (shard.slots.size() - 1)];
                    if (slot != 0 && static_cast<std::uint32_t>(slot) <= shard.words.size())
                        __builtin_prefetch(&shard.words[static_cast<std::uint32_t>(slot) - 1]);
                }
                const bool isLong = m.length > Spelling::kShort;
                std::uint64_t key = m.key;
                // A long miss has its text's offset in key. The first 8 bytes replace it, or equal
                // words logged at different offsets would never match.
                if (isLong) std::memcpy(&key, longText + m.key, 8);
                shard.Count({key, m.tail, m.position, m.count, hash, m.length, 0},
                            isLong ? longText + m.key : nullptr);
            }
        }
    });
    for (RangeWords* words : from)
        words->ClearLogs();
}

// Does not flush: words still pending in a RangeWords are not in its table yet, so TakeLogs goes
// first.
void SpellingShards::TakeTables(const std::vector<RangeWords*>& from, const Workers& workers) {
    // Each table's slots by shard first, so that a shard reads only its own.
    struct Held {
        std::uint32_t slot, hash;
    };
    std::vector<std::vector<std::vector<Held>>> byShard(from.size());
    workers.Run(from.size(), [&](std::size_t t) {
        const RangeWords& words = *from[t];
        byShard[t].resize(shards_.size());
        const HugeArray<RangeWords::Slot>& table = words.Table();
        for (std::size_t k = 0; k < table.size(); ++k) {
            const RangeWords::Slot& slot = table[k];
            if (slot.count == 0) continue;
            const std::uint64_t hash = words.SpellingOf(slot).hash;
            // The top bits, as in RangeWords::Log: with 6 shard bits, hash >> 58. Zero bits would
            // shift by 64, which is undefined.
            const std::size_t s = shardBits_ == 0 ? 0 : hash >> (64 - shardBits_);
            byShard[t][s].push_back(
                {static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(hash)});
        }
    });
    workers.Run(shards_.size(), [&](std::size_t s) {
        Shard& shard = shards_[s];
        for (std::size_t t = 0; t < from.size(); ++t)
            for (const Held& h : byShard[t][s]) {
                const RangeWords::Slot& slot = from[t]->Table()[h.slot];
                // The tables hold no word above 16 bytes, so there is no long text to pass.
                shard.Count({slot.key, slot.tail, slot.first, slot.count, h.hash, slot.length, 0},
                            nullptr);
            }
    });
    for (RangeWords* words : from)
        words->ClearTable();
}

// The result points at the shards' own words, which must neither move nor go while it is in use.
SpellingShards::Ordered SpellingShards::InOrder(const Workers& workers) {
    workers.Run(shards_.size(), [&](std::size_t s) {
        Shard& shard = shards_[s];
        // Must precede the taking of addresses below, as the append may move the text.
        shard.text.append(Spelling::kShort, '\0');      // the read-ahead of the last long word
        std::vector<std::uint64_t>().swap(shard.slots); // no more words
    });
    // Ranges of first positions of about equal numbers of spellings, from a sample of
    // every shard's: spellings come thinner as the text goes on.
    std::size_t distinct = 0;
    for (const Shard& shard : shards_)
        distinct += shard.words.size();
    // Several ranges a thread even out the work when the sample splits the spellings unequally.
    const std::size_t ranges = workers.Threads() == 1 || distinct < (std::size_t{1} << 14)
                                   ? 1
                                   : 8 * std::size_t{workers.Threads()};
    std::vector<std::uint64_t> bounds; // the first position of ranges 1, 2, ...
    if (ranges > 1) {
        std::vector<std::uint64_t> sample;
        constexpr std::size_t kSamples = 64;
        for (const Shard& shard : shards_)
            for (std::size_t k = 0; k < kSamples && k < shard.words.size(); ++k)
                sample.push_back(shard.words[shard.words.size() * k / kSamples].first);
        std::sort(sample.begin(), sample.end());
        // With 1024 samples and 64 ranges, the bounds are samples 16, 32, 48 and so on.
        for (std::size_t r = 1; r < ranges; ++r)
            bounds.push_back(sample[sample.size() * r / ranges]);
    }
    // Each shard's spellings by range, then each range sorted by first position.
    struct Item {
        std::uint64_t first;
        const Word* word;
    };
    std::vector<std::vector<std::vector<Item>>> byRange(shards_.size());
    workers.Run(shards_.size(), [&](std::size_t s) {
        Shard& shard = shards_[s];
        std::vector<std::vector<Item>>& own = byRange[s];
        own.resize(ranges);
        for (Word& w : shard.words) {
            // at: where the text lies, from now on
            w.at = reinterpret_cast<std::uintptr_t>(w.length > Spelling::kShort
                                                        ? shard.text.data() + w.at
                                                        : reinterpret_cast<const char*>(&w.key));
            // A position equal to a bound opens the next range: with bounds 100 and 200, 99 goes
            // to range 0, 100 to 1 and 250 to 2.
            const std::size_t r = static_cast<std::size_t>(
                std::upper_bound(bounds.begin(), bounds.end(), w.first) - bounds.begin());
            own[r].push_back({w.first, &w});
        }
    });
    // Running totals: ranges of 3 and 5 spellings give 0, 3, 8. Each range's task then fills its
    // own stretch of the result, and the stretches need no further merging.
    std::vector<std::size_t> begins(ranges + 1, 0);
    for (std::size_t r = 0; r < ranges; ++r) {
        begins[r + 1] = begins[r];
        for (const auto& own : byRange)
            begins[r + 1] += own[r].size();
    }
    Ordered out;
    out.words_.resize(distinct);
    workers.Run(ranges, [&](std::size_t r) {
        std::vector<Item> items;
        items.reserve(begins[r + 1] - begins[r]);
        for (auto& own : byRange) {
            items.insert(items.end(), own[r].begin(), own[r].end());
            // Frees each list once copied, so that the items are not all held twice.
            std::vector<Item>().swap(own[r]);
        }
        std::sort(items.begin(), items.end(),
                  [](const Item& a, const Item& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < items.size(); ++k)
            out.words_[begins[r] + k] = items[k].word;
    });
    return out;
}

void SpellingShards::Clear() {
    // Ends the life of every word and text an Ordered points to. The shards start again without
    // slots, and the next Count grows them.
    for (Shard& shard : shards_)
        shard = Shard{};
}

} // namespace telsom
