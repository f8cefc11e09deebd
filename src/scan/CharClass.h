#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace telsom {

// Character classes of the scan, one table lookup per character. Every test is on
// the unsigned UTF-16 code unit and independent of the locale.
namespace cc {

inline constexpr char16_t kTab = 0x09;
inline constexpr char16_t kLF = 0x0A;
inline constexpr char16_t kCR = 0x0D;
inline constexpr char16_t kBlank = 0x20;
inline constexpr char16_t kCtrlZ = 0x1A;

enum : std::uint16_t {
    Counted = 1 << 0,     // counts as a character: at or above the blank, or the tab
    AsciiLetter = 1 << 1, // A-Z, a-z: the letters the Letters figure counts
    Digit = 1 << 2,       // 0-9
    Blank = 1 << 3,       // blank or tab
    NumberSep = 1 << 4,   // joins a number after a digit: , - . / :
    // Finishes a pending number: blank, tab, CR, LF, #, and everything from '?' up.
    NumberEnd = 1 << 5,
    // A word may start after it: tab, LF, blank, " # ' ( ) , . / : ; [ \ ] _ {
    // (the closing brace is handled apart: it opens only before a character >= 0x21).
    WordStart = 1 << 6,
    // Kept in a word: the hyphen, @ and A-Z, a-z, 0xC0-0xFF.
    WordChar = 1 << 7,
    // Ends a word: the start characters with CR added and the closing brace.
    WordEnd = 1 << 8,
    // Finishes a pending number whatever precedes it: blank, tab, CR, LF.
    NumberBreak = 1 << 9,
};

// tab, LF, blank, " # ' ( ) , . / : ; [ \ ] _ {
inline constexpr std::string_view kWordStarts = "\t\n \"#'(),./:;[\\]_{";

constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) {
        std::uint16_t f = 0;
        if (c >= 0x20 || c == kTab) f |= Counted;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) f |= AsciiLetter;
        if (c >= '0' && c <= '9') f |= Digit;
        if (c == kBlank || c == kTab) f |= Blank;
        if (c == ',' || c == '-' || c == '.' || c == '/' || c == ':') f |= NumberSep;
        if (c == kBlank || c == kTab || c == kCR || c == kLF || c == '#' || c >= '?')
            f |= NumberEnd;
        if (c == kBlank || c == kTab || c == kCR || c == kLF) f |= NumberBreak;
        if (c < 0x80 && kWordStarts.find(static_cast<char>(c)) != std::string_view::npos)
            f |= WordStart;
        // The end characters are the start characters with CR and the closing brace.
        if ((f & WordStart) || c == kCR || c == '}') f |= WordEnd;
        if (c == '-' || (c >= 0x40 && c <= 0x5A) || (c >= 'a' && c <= 'z') || c >= 0xC0)
            f |= WordChar;
        t[c] = f;
    }
    return t;
}

inline constexpr std::array<std::uint16_t, 256> kTable = MakeTable();

// Everything above 0xFF counts as a character and finishes a number; a word drops it.
inline constexpr std::uint16_t kAboveFF = Counted | NumberEnd;

constexpr std::uint16_t Of(char16_t c) {
    return c < 256 ? kTable[c] : kAboveFF;
}

} // namespace cc
} // namespace telsom
