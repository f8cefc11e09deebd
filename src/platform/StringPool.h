#pragma once

#include "HugeArray.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace telsom {

// Interns UTF-16 texts: each distinct text is stored once in one arena and gets a
// dense id in order of first arrival, so a list of millions of occurrences can hold
// small ids instead of strings.
//
// Lookups dominate a scan (one per word of the text) and miss the cache for all but
// the most frequent words, so the table is kept small (16 bytes a slot) and a slot
// carries the text's first eight units packed into a key: a word of up to eight
// units in 0x01-0xFF, nearly every word of a text, is found with one memory access
// and no string compare.
class StringPool final {
public:
    using Id = std::uint32_t;

    Id Intern(std::u16string_view text);
    // Interns texts[0..n) into ids[0..n), in order. Faster than one call each: the
    // slots of the words ahead are fetched while the current one is looked up, so
    // the cache misses overlap instead of following one another.
    void InternAll(const std::u16string_view* texts, std::size_t n, Id* ids);
    std::optional<Id> Lookup(std::u16string_view text) const;
    // Room for this many distinct texts without rehashing.
    void Reserve(std::size_t distinct);

    std::size_t Size() const { return spans_.size(); }
    std::u16string_view Text(Id id) const {
        const Span& s = spans_[id];
        return {s.text, s.length};
    }
    void Clear();
    // Bytes held, for the memory figures of the benchmarks.
    std::size_t MemoryUse() const;

private:
    struct Span {
        const char16_t* text;
        std::uint32_t length;
        std::uint32_t hash;
    };
    struct Slot {
        std::uint64_t key; // first eight units, one byte each, when they all fit
        std::uint32_t hash;
        Id id;
    };
    static_assert(sizeof(Slot) == 16);

    struct Probe {
        std::uint64_t key;
        std::uint32_t hash;
        bool exact; // key holds the whole text
    };
    static Probe Prepare(std::u16string_view text);
    std::size_t Find(std::u16string_view text, const Probe& probe, bool& found) const;
    Id Intern(std::u16string_view text, const Probe& probe);
    void Rehash(std::size_t size);
    const char16_t* Store(std::u16string_view text);

    // Texts live in chunks that never move, so a growing pool copies nothing and
    // wastes at most one partly filled chunk.
    static constexpr std::size_t kChunkUnits = 128 * 1024;
    std::vector<std::unique_ptr<char16_t[]>> chunks_;
    std::vector<std::unique_ptr<char16_t[]>> large_;
    std::size_t chunkUsed_ = kChunkUnits;
    std::size_t storedUnits_ = 0;
    std::vector<Span> spans_;
    HugeArray<Slot> slots_; // open addressing, linear probing; id kEmpty marks a free slot
};

} // namespace telsom
