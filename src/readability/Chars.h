#pragma once

#include <array>
#include <cstdint>

namespace telsom::readability {

// The character classes the readability rules test, as bits of one byte per code point.
// A letter is any code point of general category L (every script) or a combining mark,
// so that a letter written as base plus mark stays one letter of its word. Upper covers
// title case too. A letter that is neither upper nor lower (most scripts without case)
// counts as able to begin a sentence.
enum CharBits : std::uint8_t {
    kLetter = 1 << 0,
    kUpper = 1 << 1,
    kLower = 1 << 2,
    kDigit = 1 << 3,  // category Nd: digits of every script
    kSpace = 1 << 4,  // white space, including CR, LF and the no-break spaces
    kStop = 1 << 5,   // . ! ? and the ellipsis character: they may end a sentence
    kCloser = 1 << 6, // closing quotes and brackets, kept with the stop before them
    kOpener = 1 << 7, // opening quotes, brackets, dashes and bullets before a sentence
};

inline constexpr char32_t kCombiningDiaeresis = 0x0308;

// One byte per BMP code point, built from ICU once per process (64 KiB: the Latin-1
// part that prose mostly uses stays in cache). The table never changes after it is built.
const std::array<std::uint8_t, 0x10000>& BmpClasses();

// The classes of any code point; beyond the BMP asks ICU directly (rare in prose).
std::uint8_t ClassOf(char32_t c);

// An apostrophe stays inside a word between letters and starts 's, 't and 'n.
constexpr bool IsApostrophe(char32_t c) {
    return c == u'\'' || c == 0x2019 || c == 0x02BC;
}
// The left single quote is often typed for the apostrophe of 's at a word's start.
constexpr bool IsLeadingApostrophe(char32_t c) {
    return IsApostrophe(c) || c == 0x2018;
}
// Hyphen-minus, hyphen and non-breaking hyphen; the dashes separate words.
constexpr bool IsHyphen(char32_t c) {
    return c == u'-' || c == 0x2010 || c == 0x2011;
}

} // namespace telsom::readability
