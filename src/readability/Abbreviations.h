#pragma once

#include <string_view>

namespace telsom::readability {

// What the word just before a single full stop says about that stop.
//
// An abbreviation is a word of the list in Abbreviations.cpp, compared without regard
// to ASCII case and without its final full stop ("d.w.z" for "d.w.z."); the full stops
// inside it belong to the word already. Initials are capital letters, each alone or
// joined by full stops ("J", "J.P"). After either the stop does not end the sentence.
// A few abbreviations usually close an enumeration (enz., etc., e.d.): they end the
// sentence like any other word when a capital follows, so they are listed as such.
enum class StopAfter { Word, Abbreviation, Initials };

StopAfter ClassifyWordBeforeStop(std::u16string_view word);

} // namespace telsom::readability
