#include "readability/Abbreviations.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace telsom::readability {

namespace {

// Common Dutch abbreviations whose full stop does not end a sentence, in lower case, without the
// final full stop. enz., etc., e.d., e.a. and o.i.d. among them: where one ends a sentence its stop
// is the sentence's too, and the next sentence then runs on from it (a known limit). Month names
// are not here ("jan" is also a first name).
constexpr std::array<std::u16string_view, 88> kAbbreviations{
    u"a.d",     u"a.s",   u"a.u.b", u"afb",   u"afd",   u"alg",  u"ang",   u"art",   u"bijv",
    u"bijz",    u"blz",   u"bv",    u"b.v",   u"c.a",   u"ca",   u"cf",    u"chr",   u"d.d",
    u"d.i",     u"d.m.v", u"d.w.z", u"dhr",   u"dr",    u"drs",  u"ds",    u"e.v",   u"evt",
    u"excl",    u"fam",   u"fig",   u"gem",   u"hfdst", u"hfst", u"i.c",   u"i.h.a", u"i.o.m",
    u"i.p.v",   u"i.s.m", u"i.v.m", u"incl",  u"ing",   u"ir",   u"jhr",   u"jl",    u"jr",
    u"m.a.w",   u"m.b.t", u"m.i",   u"m.n",   u"mevr",  u"mgr",  u"mln",   u"mr",    u"mrd",
    u"mw",      u"n.a.v", u"n.b",   u"n.v.t", u"nl",    u"nr",   u"nrs",   u"o.a",   u"o.b.v",
    u"o.l.v",   u"ong",   u"p.p",   u"pag",   u"plm",   u"prof", u"resp",  u"s.v.p", u"sr",
    u"st",      u"t.a.v", u"t.o.v", u"t.w",   u"t.z.t", u"tel",  u"v.a",   u"vgl",   u"vs",
    u"z.g.a.n", u"zgn",   u"enz",   u"etc",   u"e.d",   u"e.a",  u"o.i.d",
};

// The binary search needs code-unit order, in which a full stop sorts before letters.
constexpr auto kSorted = [] {
    auto sorted = kAbbreviations;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}();

constexpr std::size_t kLongest = 7; // "z.g.a.n"

bool IsInitials(std::u16string_view word) {
    // Capital, then (full stop, capital) repeated. The capitals of Latin-1 will do.
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char16_t c = word[i];
        if (i % 2 == 1) {
            if (c != u'.') return false;
        } else if (!((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))) {
            return false;
        }
    }
    return word.size() % 2 == 1;
}

} // namespace

StopAfter ClassifyWordBeforeStop(std::u16string_view word) {
    if (word.empty()) return StopAfter::Word;
    if (IsInitials(word)) return StopAfter::Initials;
    if (word.size() > kLongest) return StopAfter::Word;
    std::array<char16_t, kLongest> lower{};
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char16_t c = word[i];
        lower[i] = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    }
    const std::u16string_view key(lower.data(), word.size());
    return std::binary_search(kSorted.begin(), kSorted.end(), key) ? StopAfter::Abbreviation
                                                                   : StopAfter::Word;
}

} // namespace telsom::readability
