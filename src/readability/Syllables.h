#pragma once

#include <string_view>

namespace telsom::readability {

// The syllables of one word (as the word rule gives it, in any case), by Dutch spelling:
// - each vowel group counts its vowels, where a digraph or trigraph is one vowel: aa ee
//   oo uu ie oe eu ei ij ui au ou, aai ooi oei eeu ieu, and for loan words ai oi ay ey
//   oy and eau ("piano" 3, "mooie" 2, "cadeau" 2);
// - a vowel with a diaeresis starts a new vowel ("ideeën" 3, "coöperatie" 5), whether
//   precomposed or followed by the combining diaeresis;
// - y is a vowel, except at a word's start before a vowel ("yoghurt"); u after q is not;
// - the final e counts as any e ("mooie" 2): Dutch has no silent e;
// - accents other than the diaeresis leave the letter what it is ("één" 1);
// - an apostrophe, hyphen or full stop inside the word separates vowel groups;
// - a short table of word endings corrects what the rules get wrong ("museum" 3,
//   "team" 1);
// - every word has at least one syllable ("'s", "btw", words of scripts without the
//   Latin vowels).
int CountSyllables(std::u16string_view word);

} // namespace telsom::readability
