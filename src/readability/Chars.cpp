#include "readability/Chars.h"

#include <unicode/uchar.h>

namespace telsom::readability {

namespace {

std::uint8_t Classify(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    std::uint8_t bits = 0;
    const auto type = static_cast<UCharCategory>(u_charType(cp));
    switch (type) {
    case U_UPPERCASE_LETTER:
    case U_TITLECASE_LETTER:
        bits = kLetter | kUpper;
        break;
    case U_LOWERCASE_LETTER:
        bits = kLetter | kLower;
        break;
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
        bits = kLetter;
        break;
    case U_DECIMAL_DIGIT_NUMBER:
        bits = kDigit;
        break;
    default:
        break;
    }
    // The modifier letter apostrophe is an apostrophe here, not a letter.
    if (c == 0x02BC) bits = 0;
    if (u_isUWhiteSpace(cp)) bits |= kSpace;
    switch (c) {
    case u'.':
    case u'!':
    case u'?':
    case 0x2026: // horizontal ellipsis
    case 0x203C: // double exclamation mark
    case 0x2047: // double question mark
    case 0x2048: // question exclamation mark
    case 0x2049: // exclamation question mark
        bits |= kStop;
        break;
    // Quotes that close after a stop; the straight ones and the guillemets open too.
    case u'"':
    case u'\'':
    case 0x00AB: // «
    case 0x00BB: // »
    case 0x2039: // ‹
    case 0x203A: // ›
        bits |= kCloser | kOpener;
        break;
    case u')':
    case u']':
    case u'}':
    case 0x2019: // ’
    case 0x201D: // ”
        bits |= kCloser;
        break;
    case u'(':
    case u'[':
    case u'{':
    case 0x2018: // ‘
    case 0x201A: // ‚
    case 0x201C: // “
    case 0x201E: // „
    case u'-':
    case 0x2013: // –
    case 0x2014: // —
    case 0x2022: // •
    case u'*':
    case 0x00A1: // ¡
    case 0x00BF: // ¿
        bits |= kOpener;
        break;
    default:
        break;
    }
    return bits;
}

std::array<std::uint8_t, 0x10000> BuildBmpClasses() {
    std::array<std::uint8_t, 0x10000> table{};
    for (char32_t c = 0; c < 0x10000; ++c)
        table[c] = Classify(c);
    // Surrogates have no class of their own: the analyser joins a pair first.
    return table;
}

} // namespace

const std::array<std::uint8_t, 0x10000>& BmpClasses() {
    static const std::array<std::uint8_t, 0x10000> table = BuildBmpClasses();
    return table;
}

std::uint8_t ClassOf(char32_t c) {
    return c < 0x10000 ? BmpClasses()[c] : Classify(c);
}

} // namespace telsom::readability
