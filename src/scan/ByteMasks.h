#pragma once

#include <cstddef>
#include <cstdint>

namespace telsom {

// The four counters of a block of scan bytes (see ByteScanner).
struct ByteCounts {
    std::uint64_t chars = 0, letters = 0, digits = 0, blanks = 0;
};

// Classifies a block of scan bytes 64 at a time into bit masks, with as wide vectors
// as the processor has (chosen at run time: SSSE3, SSE4, AVX2, AVX-512, or a portable
// fallback). Bit k of word w stands for byte 64 * w + k.
//
// letters receives MaskWords(n) words: the ASCII letters A-Z, a-z. The bits from n
// on are clear, so a search for the end of a run of letters stops at n without a
// bound check. counts gets the block's counters added, the same as counting each
// byte's class: characters (at or above the blank, the tab, and 0x80-0xFF), ASCII
// letters, digits, blanks and tabs.
void ClassifyBytes(const unsigned char* in, std::size_t n, std::uint64_t* letters,
                   ByteCounts& counts);

constexpr std::size_t MaskWords(std::size_t n) {
    return n / 64 + 1;
}

} // namespace telsom
