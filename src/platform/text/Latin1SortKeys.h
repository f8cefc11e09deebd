#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace telsom {

// Sort keys for texts of U+0000-U+00FF (every word a scan collects), made from a table
// of each character's collation weights that ICU gives once a process: the order of
// Collation's sort keys at a fraction of their cost (ICU walks its data for every
// character of every key; half a million keys took a third of a fold's time).
//
// A key is the rank of each primary weight of the text, a byte 0x01, then the rank of
// each secondary weight: compared as bytes, the weight sequences level by level, as
// ICU's keys compare. The keys compare only with each other, so a caller takes them
// for a whole set of texts or not at all.
class Latin1SortKeys final {
  public:
    // The table for Collation's order, made on first use (a few milliseconds); null
    // when ICU's data does not fit one (a character of more than kMaxWeights weights
    // or of a weight beyond 16 bits, more weights than a byte can rank, a table that
    // does not sort the characters alone as ICU does). Callers then use Collation's
    // own keys.
    static const Latin1SortKeys* Get();

    // True when the text is in U+0000-U+00FF and holds no character that a
    // contraction joins to the one before it (the middle dot, which follows L as a
    // letter of its own): each character then weighs the same wherever it stands.
    bool Covers(std::u16string_view text) const {
        for (const char16_t c : text)
            if (c > 0xFF || !covered_[c]) return false;
        return true;
    }

    // Appends the key of a text that Covers() to out (a string of char with any
    // allocator).
    template <typename Bytes> void Append(std::u16string_view text, Bytes& out) const {
        const std::size_t at = out.size();
        // Ranks are copied kCopy bytes at a time, however many a character has: room
        // for that much beyond the key's exact length.
        std::size_t length = 1;
        for (const char16_t c : text)
            length += primary_[c].count + secondary_[c].count;
        out.resize(at + length + kCopy);
        char* o = out.data() + at;
        for (const char16_t c : text)
            o = Put(primary_[c], o);
        *o++ = kLevelSeparator;
        for (const char16_t c : text)
            o = Put(secondary_[c], o);
        out.resize(static_cast<std::size_t>(o - out.data()));
    }

    static constexpr char kLevelSeparator = '\x01';
    // The most weights of one character: U+00BC-U+00BE (fractions) have three.
    static constexpr std::size_t kMaxWeights = 3;

  private:
    static constexpr std::size_t kCopy = 4;
    static_assert(kCopy > kMaxWeights);
    struct Ranks {
        std::array<char, kCopy> rank{}; // 0x02 and up, in weight order
        std::uint8_t count = 0;
    };
    static char* Put(const Ranks& r, char* o) {
        std::memcpy(o, r.rank.data(), kCopy);
        return o + r.count;
    }

    Latin1SortKeys() = default;
    friend struct Latin1SortKeysMaker;

    std::array<Ranks, 256> primary_, secondary_;
    std::array<bool, 256> covered_{};
};

} // namespace telsom
