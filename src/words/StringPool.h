#pragma once

#include "platform/memory/BigAllocator.h"
#include "platform/memory/HugeArray.h"
#include "platform/system/Workers.h"

#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace telsom {

// Interns UTF-16 texts: each distinct text is stored once in one arena and gets a
// dense id in order of first arrival, so a list of millions of occurrences can hold
// small ids instead of strings.
//
// Lookups dominate a scan (one per word of the text) and miss the cache for all but
// the most frequent words, so the table is kept small (16 bytes a slot) and a slot
// carries the text's first eight units packed into a key, its units 8-15 in a tail
// array beside it: a word of up to sixteen units in 0x01-0xFF, nearly every word of
// a text, is found without a string compare. Any other slot points at its stored
// text, which carries its length: one more access, fetched ahead by InternAll.
//
// The hash is keyed with a seed drawn for each pool: a text's words come from outside,
// and words crafted to share their slot under a fixed hash (a few thousand are found
// in a minute) make every lookup walk all of them, a scan twenty times slower and more.
class StringPool final {
  public:
    using Id = std::uint32_t;

    StringPool(); // draws the seed

    Id Intern(std::u16string_view text);
    // Interns texts[0..n) into ids[0..n), in order. Faster than one call each: the
    // slots of the words ahead are fetched while the current one is looked up, so
    // the cache misses overlap instead of following one another.
    void InternAll(const std::u16string_view* texts, std::size_t n, Id* ids);
    // The same for Latin-1 texts (one byte a unit): they get the ids their UTF-16
    // forms would get. Each text must be followed by readable memory up to kReadAhead
    // bytes from its start (the caller pads its buffer by that much): short texts are
    // read eight bytes at a time.
    static constexpr std::size_t kReadAhead = 16;
    void InternAll(const std::string_view* texts, std::size_t n, Id* ids);
    // Appends texts known to be distinct and not in the pool yet, without taking them
    // into the index: a fold's frequency list is built once and rarely looked up, if
    // ever. Intern and InternAll take them in first; Lookup needs Index() first.
    void AppendDistinct(const std::u16string_view* texts, std::size_t n, Id* ids);
    // AppendDistinct for n texts made in place side by side on workers' cores, text i
    // length(i) units long and written by write(i, out): one pass finds the lengths,
    // then each range of texts is written into one new block at its place. The ids
    // follow in order of i, as AppendDistinct would give them, however the ranges
    // were shared out.
    template <typename Length, typename Write>
    void AppendDistinctMade(std::size_t n, const Workers& workers, Length length, Write write);
    // Takes the texts appended by AppendDistinct into the index.
    void Index();
    // Throws std::logic_error while texts appended by AppendDistinct are not indexed.
    std::optional<Id> Lookup(std::u16string_view text) const;
    // Room for this many distinct texts without rehashing.
    void Reserve(std::size_t distinct);
    // Room for this many more texts appended by AppendDistinct (no table: they are
    // not indexed).
    void ReserveAppended(std::size_t texts) { spans_.reserve(spans_.size() + texts); }

    std::size_t Size() const { return spans_.size(); }
    std::u16string_view Text(Id id) const {
        const Span& s = spans_[id];
        return {s.text, s.length};
    }
    void Clear();
    // Frees the lookup table but keeps the ids: Text() still works; Intern and
    // InternAll rebuild the table first, Lookup needs Index() first.
    void DropLookups();
    // Frees the index (ids, lookups) but keeps the texts: views taken from Text()
    // stay valid until Clear.
    void DropIndex();

  private:
    friend struct StringPoolTesting; // tests check that the seed decides the slots
    struct Span {
        const char16_t* text;
        std::uint32_t length;
    };
    struct Slot {
        // The whole text, one byte a unit, when it fits (the hash's top bit is then
        // set); else the address of the stored text.
        std::uint64_t key;
        std::uint32_t hash;
        Id id;
    };
    static_assert(sizeof(Slot) == 16);

    struct Probe {
        std::uint64_t key;
        std::uint64_t tail; // units 8-15, packed like the key
        std::uint32_t hash;
        bool exact; // key and tail hold the whole text
    };
    // The hash's two top bits: the text is exact (at most 16 units in 0x01-0xFF), and
    // it has a tail.
    static constexpr std::uint32_t kExactBit = 0x80000000u;
    static constexpr std::uint32_t kTailBit = 0x40000000u;
    static constexpr std::uint32_t kHashBits = 0x3FFFFFFFu;
    static constexpr std::uint32_t kFree = 0;
    template <typename View> Probe Prepare(View text) const;
    Probe PrepareLatin1(std::string_view text) const;
    // The hash of an exact text (its key, its tail and its length). Inlined: it runs
    // once a word of the text.
    [[gnu::always_inline]] inline std::uint32_t ExactHash(std::uint64_t key, std::uint64_t tail,
                                                          std::size_t length) const;
    static const char16_t* StoredText(std::uint64_t key) {
        return reinterpret_cast<const char16_t*>(static_cast<std::uintptr_t>(key));
    }
    static std::size_t StoredLength(const char16_t* stored) {
        return stored[-2] | (std::size_t{stored[-1]} << 16);
    }
    template <typename View> std::size_t Find(View text, const Probe& probe, bool& found) const;
    template <typename View> Id Intern(View text, const Probe& probe);
    template <typename View> void InternAllOf(const View* texts, std::size_t n, Id* ids);
    void Rehash(std::size_t size);
    // Rehashes into a table that holds this many texts within the load factor.
    void GrowSlots(std::size_t texts);
    template <typename View> const char16_t* Store(View text);
    // A block of its own for that many units, stored as texts are (see Store).
    char16_t* StoreBlock(std::size_t units);

    // Texts live in chunks that never move, so a growing pool copies nothing and
    // wastes at most one partly filled chunk. The first chunks double from 8 KiB, so
    // that a pool of a few words (a paste, a small file, the fold's pools for it)
    // takes heap memory: a first chunk of 256 KiB was a mapping of its own, faulted
    // in whole (AllocateHuge) and returned at the fold's end, for every pool. That
    // was over a quarter of the scan fuzz target's time on texts below 4 KiB
    // (2027-01-02). Then come a few chunks of 256 KiB; a pool that outgrows them goes
    // on in chunks large enough for huge pages.
    static constexpr std::size_t kFirstChunkUnits = 4 * 1024;
    static constexpr std::size_t kGrowingChunks = 5; // 4 Ki to 64 Ki units
    static constexpr std::size_t kChunkUnits = 128 * 1024;
    static constexpr std::size_t kSmallChunks = 8;
    static constexpr std::size_t kLargeChunkUnits = 2 * 1024 * 1024;
    // The size of the chunk after `made` chunks.
    static constexpr std::size_t ChunkUnits(std::size_t made) {
        if (made < kGrowingChunks) return kFirstChunkUnits << made;
        return made < kGrowingChunks + kSmallChunks ? kChunkUnits : kLargeChunkUnits;
    }
    static constexpr std::size_t kLengthUnits = 2; // in front of each stored text
    std::uint64_t seed_;
    std::vector<HugeArray<char16_t>> chunks_;
    std::vector<HugeArray<char16_t>> large_;
    std::size_t chunkUsed_ = 0;
    std::size_t storedUnits_ = 0;
    BigRawVector<Span> spans_; // unset when grown: every span is written once
    // Open addressing, linear probing. A free slot has hash kFree, which no text
    // gets: a new table comes zero-filled and is free without a pass over it, so
    // its pages are first touched by the lookups that use them.
    HugeArray<Slot> slots_;
    std::size_t indexed_ = 0; // spans_[0, indexed_) are in slots_
    // Beside each slot: units 8-15 of its text when the text is exact and longer than
    // eight. A separate array keeps the slots of short words (most of a text) four to
    // a cache line; the tail's address is known as early as the slot's.
    HugeArray<std::uint64_t> tails_;
};

template <typename Length, typename Write>
void StringPool::AppendDistinctMade(std::size_t n, const Workers& workers, Length length,
                                    Write write) {
    const std::size_t parts = workers.Threads() == 1 ? 1 : std::size_t{workers.Threads()} * 4;
    const std::size_t first = spans_.size();
    auto range = [&](std::size_t k) {
        return std::pair(first + Workers::Cut(n, parts, k), first + Workers::Cut(n, parts, k + 1));
    };
    spans_.resize(first + n);
    std::vector<std::size_t> starts(parts + 1, 0); // of each range in the block
    char16_t* block = nullptr;
    try {
        workers.Run(parts, [&](std::size_t k) {
            const auto [from, to] = range(k);
            std::size_t units = 0;
            for (std::size_t i = from; i < to; ++i) {
                spans_[i].length = static_cast<std::uint32_t>(length(i - first));
                units += spans_[i].length == 0 ? 0 : spans_[i].length + kLengthUnits;
            }
            starts[k + 1] = units;
        });
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        block = StoreBlock(starts[parts]);
    } catch (...) {
        spans_.resize(first);
        throw;
    }
    workers.Run(parts, [&](std::size_t k) {
        const auto [from, to] = range(k);
        char16_t* at = block + starts[k];
        for (std::size_t i = from; i < to; ++i) {
            Span& span = spans_[i];
            if (span.length == 0) {
                span.text = u"";
                continue;
            }
            at[0] = static_cast<char16_t>(span.length & 0xFFFF);
            at[1] = static_cast<char16_t>(span.length >> 16);
            span.text = at + kLengthUnits;
            write(i - first, at + kLengthUnits);
            at += span.length + kLengthUnits;
        }
    });
}

} // namespace telsom
