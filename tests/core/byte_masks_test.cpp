// ClassifyBytes must give every byte's class and the block's counters exactly, on
// each vector width that this processor has (the scan itself uses only the widest).
#include "scan/ByteMasks.h"
#include "scan/CharClass.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <random>
#include <string>
#include <vector>

namespace telsom {
namespace {

std::string AllBytesShuffled(std::mt19937& rng, std::size_t length) {
    std::string text(length, '\0');
    for (char& b : text)
        b = static_cast<char>(rng() % 256);
    return text;
}

void ExpectClasses(const std::string& text) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // Set bits, so that a word the call leaves alone shows.
    std::vector<std::uint64_t> letters(MaskWords(n), ~std::uint64_t{0});
    ByteCounts counts{1, 2, 3, 4}; // added to, not replaced
    ClassifyBytes(in, n, letters.data(), counts);

    ByteCounts want{1, 2, 3, 4};
    for (std::size_t k = 0; k < MaskWords(n) * 64; ++k) {
        const std::uint16_t cls = k < n ? cc::kTable[in[k]] : 0;
        ASSERT_EQ((letters[k / 64] >> (k % 64)) & 1, (cls & cc::AsciiLetter) ? 1u : 0u)
            << "byte " << k << " of " << n;
        want.chars += (cls & cc::Counted) != 0;
        want.letters += (cls & cc::AsciiLetter) != 0;
        want.digits += (cls & cc::Digit) != 0;
        want.blanks += (cls & cc::Blank) != 0;
    }
    EXPECT_EQ(counts.chars, want.chars);
    EXPECT_EQ(counts.letters, want.letters);
    EXPECT_EQ(counts.digits, want.digits);
    EXPECT_EQ(counts.blanks, want.blanks);
}

TEST(ByteMasks, GiveEveryClassOnEveryVectorWidth) {
    std::string everyByte;
    for (unsigned b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    std::mt19937 rng(20261217);
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        ExpectClasses("");
        ExpectClasses(everyByte);
        // Lengths around the 64-byte groups: a whole group, a part, and one over.
        for (const std::size_t length : {1, 31, 63, 64, 65, 127, 128, 1000})
            ExpectClasses(AllBytesShuffled(rng, length));
    }
    hwy::SetSupportedTargetsForTest(0);
}

} // namespace
} // namespace telsom
