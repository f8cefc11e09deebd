// Compiled once per instruction set by Highway's foreach_target; ClassifyBytes picks
// the best one the processor has on its first call (SSE2 at least on x86-64). Each
// group of 64 bytes becomes one 64-bit word per class (a vector compare, then its
// mask bits), and the counters are the population counts of those words, so no byte
// is looked at one by one.
#include "scan/ByteMasks.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "scan/ByteMasks.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace telsom {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

struct GroupMasks {
    std::uint64_t letters, counted, digits, blanks;
};

#if HWY_TARGET == HWY_SCALAR && defined(__SSE2__)
// Highway 1.0.3 has no SSE2 target: below SSSE3 (x86-64's baseline) it falls back to
// one lane. The same tests as below, with SSE2 itself.
HWY_INLINE GroupMasks ClassifyGroup(const unsigned char* in) {
    const auto bits = [](__m128i mask) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(mask)));
    };
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i lowA = _mm_set1_epi8('a');
    const __m128i zero = _mm_set1_epi8('0');
    GroupMasks m{0, 0, 0, 0};
    for (unsigned k = 0; k < 64; k += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        const __m128i letter = _mm_sub_epi8(_mm_or_si128(v, caseBit), lowA);
        const __m128i digit = _mm_sub_epi8(v, zero);
        const __m128i isTab = _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v);
        m.letters |= bits(_mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(25)), letter)) << k;
        m.counted |= ((~bits(control) & 0xFFFF) | bits(isTab)) << k;
        m.digits |= bits(_mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit)) << k;
        m.blanks |= bits(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), isTab)) << k;
    }
    return m;
}
#elif HWY_TARGET == HWY_SCALAR
// One lane: no mask words to gain; the plain tests, bit by bit.
HWY_INLINE GroupMasks ClassifyGroup(const unsigned char* in) {
    GroupMasks m{0, 0, 0, 0};
    for (unsigned k = 0; k < 64; ++k) {
        const unsigned b = in[k];
        const std::uint64_t bit = std::uint64_t{1} << k;
        if (static_cast<unsigned char>((b | 0x20) - 'a') < 26) m.letters |= bit;
        if (b >= 0x20 || b == '\t') m.counted |= bit;
        if (b - '0' < 10) m.digits |= bit;
        if (b == ' ' || b == '\t') m.blanks |= bit;
    }
    return m;
}
#else
// A vector's mask as its bits, lane 0 lowest. Read back at the width written, so the
// store forwards to the load (a wider load of several small stores stalls).
template <class D, class M> HWY_INLINE std::uint64_t MaskBits(D d, M m) {
    std::uint8_t bytes[8]; // StoreMaskBits may write up to 8 bytes
    const std::size_t n = hn::StoreMaskBits(d, m, bytes);
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes, n);
    return bits;
}

// 64 bytes in 64 / Lanes(d) vectors. Unsigned ranges as x == min(x, limit), which
// every target has for bytes.
HWY_INLINE GroupMasks ClassifyGroup(const unsigned char* in) {
    const hn::CappedTag<std::uint8_t, 64> d;
    const std::size_t lanes = hn::Lanes(d);
    const auto caseBit = hn::Set(d, 0x20);
    const auto lowA = hn::Set(d, 'a');
    const auto zero = hn::Set(d, '0');
    const auto tab = hn::Set(d, '\t');
    const auto blank = hn::Set(d, ' ');
    GroupMasks m{0, 0, 0, 0};
    for (std::size_t k = 0; k < 64; k += lanes) {
        const auto v = hn::LoadU(d, in + k);
        const auto letter = hn::Sub(hn::Or(v, caseBit), lowA);
        const auto digit = hn::Sub(v, zero);
        const auto isTab = hn::Eq(v, tab);
        const auto control = hn::Eq(hn::Min(v, hn::Set(d, 0x1F)), v);
        m.letters |= MaskBits(d, hn::Eq(hn::Min(letter, hn::Set(d, 25)), letter)) << k;
        m.counted |= MaskBits(d, hn::Or(hn::Not(control), isTab)) << k;
        m.digits |= MaskBits(d, hn::Eq(hn::Min(digit, hn::Set(d, 9)), digit)) << k;
        m.blanks |= MaskBits(d, hn::Or(hn::Eq(v, blank), isTab)) << k;
    }
    return m;
}
#endif

void ClassifyBytesImpl(const unsigned char* in, std::size_t n, std::uint64_t* letters,
                       ByteCounts& counts) {
    std::uint64_t chars = 0, letterCount = 0, digits = 0, blanks = 0;
    const auto add = [&](const GroupMasks& m) {
        chars += static_cast<std::uint64_t>(std::popcount(m.counted));
        letterCount += static_cast<std::uint64_t>(std::popcount(m.letters));
        digits += static_cast<std::uint64_t>(std::popcount(m.digits));
        blanks += static_cast<std::uint64_t>(std::popcount(m.blanks));
    };
    std::size_t w = 0;
    for (; w < n / 64; ++w) {
        const GroupMasks m = ClassifyGroup(in + 64 * w);
        letters[w] = m.letters;
        add(m);
    }
    // The rest padded with NUL, which is in no class.
    alignas(64) unsigned char rest[64] = {};
    if (n % 64 != 0) std::memcpy(rest, in + 64 * w, n % 64);
    const GroupMasks m = ClassifyGroup(rest);
    letters[w] = m.letters;
    add(m);
    counts.chars += chars;
    counts.letters += letterCount;
    counts.digits += digits;
    counts.blanks += blanks;
}

} // namespace HWY_NAMESPACE
} // namespace telsom
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace telsom {

HWY_EXPORT(ClassifyBytesImpl);

void ClassifyBytes(const unsigned char* in, std::size_t n, std::uint64_t* letters,
                   ByteCounts& counts) {
    HWY_DYNAMIC_DISPATCH(ClassifyBytesImpl)(in, n, letters, counts);
}

} // namespace telsom
#endif
