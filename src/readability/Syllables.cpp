#include "readability/Syllables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace telsom::readability {

namespace {

// A letter's part in the count, as a small number: a vowel (kA to kIj, the ligature ij
// one vowel of its own), j and q (they matter next to a vowel), or 0 for anything else.
// kDiaeresis marks a vowel that starts a new one.
enum Code : std::uint8_t { kNone, kA, kE, kI, kO, kU, kY, kIj, kJ, kQ, kCodes };
constexpr std::uint8_t kDiaeresis = 0x80;
constexpr std::uint8_t kBase = 0x7F;

constexpr std::array<std::uint8_t, 0x180> kLetterCodes = [] {
    std::array<std::uint8_t, 0x180> t{};
    auto set = [&t](std::u16string_view letters, std::uint8_t code) {
        for (const char16_t c : letters)
            t[c] = code;
    };
    set(u"aAáàâãåÁÀÂÃÅ", kA);
    set(u"äÄ", kA | kDiaeresis);
    set(u"eEéèêÉÈÊ", kE);
    set(u"ëË", kE | kDiaeresis);
    set(u"iIíìîÍÌÎ", kI);
    set(u"ïÏ", kI | kDiaeresis);
    set(u"oOóòôõøÓÒÔÕØ", kO);
    set(u"öÖ", kO | kDiaeresis);
    set(u"uUúùûÚÙÛ", kU);
    set(u"üÜ", kU | kDiaeresis);
    set(u"yYýÝ", kY);
    set(u"ÿŸ", kY | kDiaeresis);
    set(u"ĳĲ", kIj);
    set(u"jJ", kJ);
    set(u"qQ", kQ);
    return t;
}();

constexpr bool IsVowel(std::uint8_t code) {
    const std::uint8_t b = code & kBase;
    return b >= kA && b <= kIj;
}

constexpr std::uint8_t CodeOf(char c) {
    switch (c) {
    case 'a':
        return kA;
    case 'e':
        return kE;
    case 'i':
        return kI;
    case 'o':
        return kO;
    case 'u':
        return kU;
    case 'y':
        return kY;
    case 'j':
        return kJ;
    default:
        return kNone;
    }
}

// Two or three letters that spell one vowel, as tables indexed by the letters' codes.
constexpr std::array<std::string_view, 17> kDigraphs{"aa", "ee", "oo", "uu", "ie", "oe",
                                                     "eu", "ei", "ij", "ui", "au", "ou",
                                                     "ai", "oi", "ay", "ey", "oy"};
constexpr std::array<std::string_view, 6> kTrigraphs{"aai", "ooi", "oei", "eeu", "ieu", "eau"};

struct GraphTables {
    std::array<std::array<bool, kCodes>, kCodes> two{};
    std::array<std::array<std::array<bool, kCodes>, kCodes>, kCodes> three{};
};
constexpr GraphTables kGraphs = [] {
    GraphTables t;
    for (const std::string_view g : kDigraphs)
        t.two[CodeOf(g[0])][CodeOf(g[1])] = true;
    for (const std::string_view g : kTrigraphs)
        t.three[CodeOf(g[0])][CodeOf(g[1])][CodeOf(g[2])] = true;
    return t;
}();

// Endings the rules count wrong, with the correction: Latin -eum is two vowels, and a
// few English loans have a silent e or a single vowel spelled "ea".
struct EndingFix {
    std::u16string_view ending;
    int correction;
};
constexpr std::array<EndingFix, 16> kEndingFixes{{
    {u"eum", +1},
    {u"eums", +1},
    {u"team", -1},
    {u"teams", -1},
    {u"site", -1},
    {u"sites", -1},
    {u"software", -1},
    {u"hardware", -1},
    {u"game", -1},
    {u"games", -1},
    {u"cake", -1},
    {u"cakes", -1},
    {u"online", -1},
    {u"live", -1},
    {u"service", -1},
    {u"services", -1},
}};

// Whether some ending of the table ends in these two ASCII letters: one look-up turns
// nearly every word away before any compare.
constexpr auto kLastTwo = [] {
    std::array<std::array<bool, 26>, 26> t{};
    for (const EndingFix& fix : kEndingFixes) {
        const std::u16string_view e = fix.ending;
        t[e[e.size() - 2] - u'a'][e.back() - u'a'] = true;
    }
    return t;
}();

constexpr int LetterIndex(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - u'a';
    if (c >= u'A' && c <= u'Z') return c - u'A';
    return -1;
}

bool EndsWith(std::u16string_view word, std::u16string_view ending) {
    if (word.size() < ending.size()) return false;
    const std::size_t from = word.size() - ending.size();
    for (std::size_t i = 0; i < ending.size(); ++i) {
        char16_t c = word[from + i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
        if (c != ending[i]) return false;
    }
    return true;
}

int EndingCorrection(std::u16string_view word) {
    if (word.size() < 3) return 0;
    const int last = LetterIndex(word.back());
    const int before = LetterIndex(word[word.size() - 2]);
    if (last < 0 || before < 0 || !kLastTwo[before][last]) return 0;
    for (const EndingFix& fix : kEndingFixes)
        if (EndsWith(word, fix.ending)) return fix.correction;
    return 0;
}

int CountVowels(const std::uint8_t* codes, std::size_t n) {
    // Only the first letter of a digraph may carry the diaeresis: "naïef" 2.
    auto plain = [codes](std::size_t i) { return !(codes[i] & kDiaeresis); };
    int count = 0;
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t a = codes[i] & kBase;
        if (!IsVowel(codes[i])) {
            ++i;
            continue;
        }
        ++count;
        if (i + 2 < n && plain(i + 1) && plain(i + 2) &&
            kGraphs.three[a][codes[i + 1] & kBase][codes[i + 2] & kBase])
            i += 3;
        else if (i + 1 < n && plain(i + 1) && kGraphs.two[a][codes[i + 1] & kBase])
            i += 2;
        else
            ++i;
    }
    return count;
}

} // namespace

namespace {

// codes: room for word.size() codes.
int Count(std::u16string_view word, std::uint8_t* codes) {
    std::size_t n = 0;
    for (const char16_t c : word) {
        if (c >= 0x0300 && c <= 0x036F) {
            // A combining mark belongs to the letter before; a diaeresis makes it a new vowel.
            if (c == 0x0308 && n > 0 && IsVowel(codes[n - 1])) codes[n - 1] |= kDiaeresis;
            continue;
        }
        std::uint8_t code = c < kLetterCodes.size() ? kLetterCodes[c] : std::uint8_t{kNone};
        if ((code & kBase) == kU && n > 0 && codes[n - 1] == kQ) code = kNone;
        codes[n++] = code;
    }
    if (n > 1 && codes[0] == kY && IsVowel(codes[1])) codes[0] = kNone;

    const int count = CountVowels(codes, n) + EndingCorrection(word);
    return count < 1 ? 1 : count;
}

} // namespace

int CountSyllables(std::u16string_view word) {
    // Words are short: codes on the stack, left uninitialised; the heap for a long one.
    std::array<std::uint8_t, 64> local; // NOLINT(cppcoreguidelines-pro-type-member-init)
    if (word.size() <= local.size()) return Count(word, local.data());
    std::vector<std::uint8_t> heap(word.size());
    return Count(word, heap.data());
}

} // namespace telsom::readability
