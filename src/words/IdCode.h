#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace telsom {

// The code of an id in a word list's log: LEB128, seven bits a byte, low bits
// first, the top bit set on every byte but the last. A frequent word, seen early,
// has a small id and takes one or two bytes.
inline constexpr std::size_t kMaxIdCode = 5;
// Bytes that must be writable at out for PutIdCode: it stores eight at once.
inline constexpr std::size_t kIdCodeRoom = 8;

// Writes the code of id at out and returns its length. One store and no branch a
// code: a scan logs one id per word.
inline std::size_t PutIdCode(std::uint8_t* out, std::uint32_t id) {
    const std::uint64_t v = id;
    const unsigned more = (id >= 1u << 7) + (id >= 1u << 14) + (id >= 1u << 21) + (id >= 1u << 28);
    std::uint64_t code = (v & 0x7F) | (v & 0x3F80) << 1 | (v & 0x1FC000) << 2 |
                         (v & 0xFE00000) << 3 | (v & 0xF0000000) << 4;
    code |= 0x80808080ULL & ((std::uint64_t{1} << (8 * more)) - 1);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &code, sizeof code);
    } else {
        for (unsigned k = 0; k < sizeof code; ++k)
            out[k] = static_cast<std::uint8_t>(code >> (8 * k));
    }
    return more + 1;
}

// Calls f(id) for each code in [from, to), in order. Eight bytes are read at once
// where eight are left: the end of a code is found and its groups are gathered
// without a branch on its length, which follows no pattern in a text.
template <typename F> void ForEachIdCode(const std::uint8_t* from, const std::uint8_t* to, F&& f) {
    if constexpr (std::endian::native == std::endian::little) {
        while (to - from >= 8) {
            std::uint64_t v;
            std::memcpy(&v, from, sizeof v);
            const std::uint64_t ends = ~v & 0x8080808080808080ULL; // a clear top bit ends a code
            const unsigned length = static_cast<unsigned>(std::countr_zero(ends)) / 8 + 1;
            v &= ~std::uint64_t{0} >> (64 - 8 * length);
            f(static_cast<std::uint32_t>((v & 0x7F) | (v >> 1 & 0x3F80) | (v >> 2 & 0x1FC000) |
                                         (v >> 3 & 0xFE00000) | (v >> 4 & 0xF0000000)));
            from += length;
        }
    }
    std::uint32_t id = 0;
    unsigned shift = 0;
    for (; from != to; ++from) {
        const std::uint8_t b = *from;
        id |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if (b & 0x80) {
            shift += 7;
        } else {
            f(id);
            id = 0;
            shift = 0;
        }
    }
}

} // namespace telsom
