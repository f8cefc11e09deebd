#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace telsom {

// A word's spelling as the scan's workers and the merge key it: up to kShort bytes
// held whole in key and tail (zero beyond its length, so that two short spellings
// are equal exactly when key, tail and length are), a longer one by its first kShort
// bytes and its text elsewhere. One seeded 64-bit hash for all: its top bits choose
// the merge's shard, its low bits a slot.
struct Spelling {
    static constexpr std::size_t kShort = 16;
    std::uint64_t key = 0, tail = 0;
    std::uint64_t hash = 0;
    std::uint32_t length = 0;

    // splitmix64's finalizer: every bit of the input reaches every bit of the output.
    static std::uint64_t Mix(std::uint64_t h) {
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebULL;
        return h ^ (h >> 31);
    }
    // The bytes of a word below n bytes within a word of memory, in memory order.
    static std::uint64_t FirstBytes(std::size_t n) {
        if (n >= 8) return ~0ULL;
        if (n == 0) return 0;
        return std::endian::native == std::endian::little ? ~0ULL >> (64 - 8 * n)
                                                          : ~0ULL << (64 - 8 * n);
    }
    // A word of at most kShort bytes that readable memory follows up to kShort bytes
    // from its start.
    [[gnu::always_inline]] static Spelling OfPadded(const char* at, std::size_t n,
                                                    std::uint64_t seed) {
        Spelling s;
        std::memcpy(&s.key, at, 8);
        std::memcpy(&s.tail, at + 8, 8);
        s.key &= FirstBytes(n);
        s.tail &= n <= 8 ? 0 : FirstBytes(n - 8);
        s.length = static_cast<std::uint32_t>(n);
        s.hash = Mix(Mix(s.key ^ seed) ^ s.tail ^ n);
        return s;
    }
    // Any word: a short one as OfPadded, a longer one hashed over all its bytes.
    static Spelling Of(std::string_view word, std::uint64_t seed) {
        char padded[2 * kShort] = {};
        if (word.size() <= kShort) {
            if (!word.empty()) std::memcpy(padded, word.data(), word.size()); // data() may be null
            return OfPadded(padded, word.size(), seed);
        }
        Spelling s;
        std::memcpy(&s.key, word.data(), 8);
        std::memcpy(&s.tail, word.data() + 8, 8);
        s.length = static_cast<std::uint32_t>(word.size());
        std::uint64_t h = Mix(seed ^ 0x9e3779b97f4a7c15ULL ^ word.size());
        std::size_t i = 0;
        for (; i + 8 <= word.size(); i += 8) {
            std::uint64_t part;
            std::memcpy(&part, word.data() + i, 8);
            h = Mix(h ^ part);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, word.data() + i, word.size() - i);
        s.hash = Mix(h ^ rest);
        return s;
    }
    bool IsShort() const { return length <= kShort; }
};

} // namespace telsom
