#include "readability/Syllables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace telsom::readability {

namespace {

// A letter's part in the count: its vowel in lower case ('a' 'e' 'i' 'o' 'u' 'y'), 'J'
// for the ligature ij, 'j' and 'q' (they matter next to a vowel), or 0 for anything else.
// kDiaeresis marks a vowel that starts a new one.
constexpr std::uint8_t kDiaeresis = 0x80;
constexpr std::uint8_t kBase = 0x7F;

constexpr std::array<std::uint8_t, 0x180> kVowelCodes = [] {
    std::array<std::uint8_t, 0x180> t{};
    auto set = [&t](std::u16string_view letters, std::uint8_t code) {
        for (const char16_t c : letters)
            t[c] = code;
    };
    set(u"aAáàâãåÁÀÂÃÅ", 'a');
    set(u"äÄ", 'a' | kDiaeresis);
    set(u"eEéèêÉÈÊ", 'e');
    set(u"ëË", 'e' | kDiaeresis);
    set(u"iIíìîÍÌÎ", 'i');
    set(u"ïÏ", 'i' | kDiaeresis);
    set(u"oOóòôõøÓÒÔÕØ", 'o');
    set(u"öÖ", 'o' | kDiaeresis);
    set(u"uUúùûÚÙÛ", 'u');
    set(u"üÜ", 'u' | kDiaeresis);
    set(u"yYýÝ", 'y');
    set(u"ÿŸ", 'y' | kDiaeresis);
    set(u"ĳĲ", 'J');
    set(u"jJ", 'j');
    set(u"qQ", 'q');
    return t;
}();

constexpr bool IsVowel(std::uint8_t code) {
    const std::uint8_t b = code & kBase;
    return b == 'a' || b == 'e' || b == 'i' || b == 'o' || b == 'u' || b == 'y' || b == 'J';
}

// Two or three letters that spell one vowel, as base letters.
constexpr std::array<std::string_view, 17> kDigraphs{"aa", "ee", "oo", "uu", "ie", "oe",
                                                     "eu", "ei", "ij", "ui", "au", "ou",
                                                     "ai", "oi", "ay", "ey", "oy"};
constexpr std::array<std::string_view, 6> kTrigraphs{"aai", "ooi", "oei", "eeu", "ieu", "eau"};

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

bool Spells(std::string_view graph, const std::uint8_t* codes) {
    for (std::size_t k = 0; k < graph.size(); ++k) {
        // Only the first letter of a digraph may carry the diaeresis: "naïef" 2.
        if (k > 0 && (codes[k] & kDiaeresis)) return false;
        if ((codes[k] & kBase) != static_cast<std::uint8_t>(graph[k])) return false;
    }
    return true;
}

template <std::size_t N>
bool SpellsAny(const std::array<std::string_view, N>& graphs, const std::uint8_t* codes) {
    for (const std::string_view g : graphs)
        if (Spells(g, codes)) return true;
    return false;
}

int CountVowels(const std::uint8_t* codes, std::size_t n) {
    int count = 0;
    std::size_t i = 0;
    while (i < n) {
        if (!IsVowel(codes[i])) {
            ++i;
            continue;
        }
        ++count;
        if (i + 3 <= n && SpellsAny(kTrigraphs, codes + i))
            i += 3;
        else if (i + 2 <= n && SpellsAny(kDigraphs, codes + i))
            i += 2;
        else
            ++i;
    }
    return count;
}

} // namespace

int CountSyllables(std::u16string_view word) {
    // Words are short: a buffer on the stack, the heap only for a very long one.
    std::array<std::uint8_t, 64> local{};
    std::basic_string<std::uint8_t> heap;
    std::uint8_t* codes = local.data();
    if (word.size() > local.size()) {
        heap.resize(word.size());
        codes = heap.data();
    }
    std::size_t n = 0;
    for (const char16_t c : word) {
        if (c >= 0x0300 && c <= 0x036F) {
            // A combining mark belongs to the letter before; a diaeresis makes it a new vowel.
            if (c == 0x0308 && n > 0 && IsVowel(codes[n - 1])) codes[n - 1] |= kDiaeresis;
            continue;
        }
        codes[n++] = c < kVowelCodes.size() ? kVowelCodes[c] : 0;
    }
    if (n > 1 && codes[0] == 'y' && IsVowel(codes[1])) codes[0] = 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((codes[i] & kBase) == 'u' && codes[i - 1] == 'q') codes[i] = 0;

    int count = CountVowels(codes, n);
    for (const EndingFix& fix : kEndingFixes) {
        if (EndsWith(word, fix.ending)) {
            count += fix.correction;
            break;
        }
    }
    return count < 1 ? 1 : count;
}

} // namespace telsom::readability
