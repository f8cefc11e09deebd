#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace telsom {

// Interns UTF-16 texts: each distinct text is stored once in one arena and gets a
// dense id in order of first arrival, so a list of millions of occurrences can hold
// four-byte ids instead of strings.
//
// Lookups dominate a scan (one per word of the text) and miss the cache for all but
// the most frequent words. Nearly every word is at most 16 units long with every
// unit in 0x01-0xFF; such a text is packed into two 64-bit keys and looked up in a
// table of its own (half a cache line a slot, no hashing loop, no string compare).
// Other texts go to a general table whose slots keep the hash and, for texts of up
// to kInlineLength units, the text itself: one cache line per probe.
class StringPool final {
public:
    using Id = std::uint32_t;
    static constexpr std::size_t kInlineLength = 11;

    Id Intern(std::u16string_view text);
    // Room for this many distinct texts without rehashing.
    void Reserve(std::size_t distinct);
    static std::uint32_t Hash(std::u16string_view text);

    std::size_t Size() const { return spans_.size(); }
    std::u16string_view Text(Id id) const {
        const Span& s = spans_[id];
        return {arena_.data() + s.offset, s.length};
    }
    void Clear();

private:
    struct Span {
        std::uint64_t offset;
        std::uint64_t length;
    };
    struct alignas(32) Slot {
        std::uint32_t hash;
        Id id;
        std::uint16_t length; // kLong when the text is longer than kInlineLength
        char16_t text[kInlineLength];
    };
    static_assert(sizeof(Slot) == 32);
    static constexpr std::uint16_t kLong = 0xFFFF;

    Id InternLong(std::u16string_view text, std::uint32_t hash);
    std::size_t Find(std::u16string_view text, std::uint32_t hash, bool& found) const;
    void Rehash(std::size_t size);

    std::vector<char16_t> arena_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> hashes_; // by id, for rehashing
    std::vector<Slot> slots_;           // open addressing, linear probing

    struct alignas(32) ShortSlot {
        std::uint64_t key0, key1;
        Id id;
    };
    static bool Pack(std::u16string_view text, std::uint64_t& key0, std::uint64_t& key1);
    static std::size_t ShortHash(std::uint64_t key0, std::uint64_t key1);
    Id InternShort(std::u16string_view text, std::uint64_t key0, std::uint64_t key1);
    void RehashShort(std::size_t size);
    std::vector<ShortSlot> shortSlots_;
    std::size_t shortCount_ = 0;
};

} // namespace telsom
