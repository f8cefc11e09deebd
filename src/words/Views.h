#pragma once

#include "words/FoldResult.h"

#include "platform/text/Collation.h"

#include <string>
#include <vector>

namespace telsom {

// The entries of the two views of a folded table.

// Every distinct entry once, without its count, longest first; entries of one length
// in table order. The view starts at the longest entry of the table, so a number or
// date longer than the longest word is listed too.
std::vector<std::u16string> LengthViewEntries(const FoldResult& fold);

// Every distinct entry once, an entry that occurred N >= 2 times as "   N: word": counts
// from 2 to 999 fill four characters before the colon, right-aligned in a fixed-pitch
// font, so that a list sorted by the collation puts them in ascending order. In table
// order: the view is the list of them sorted (CountView).
std::vector<std::u16string> CountViewEntries(const FoldResult& fold);

// The count view as a sorted list shows it.
std::vector<std::u16string> CountView(const FoldResult& fold, const Collation& collation);

} // namespace telsom
