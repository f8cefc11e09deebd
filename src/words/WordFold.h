#pragma once

#include "words/FoldResult.h"
#include "words/WordList.h"

#include "platform/system/ScanProgress.h"
#include "platform/text/Collation.h"

#include <cstdint>

namespace telsom {

// Folds the raw list in words into the frequency list: one entry per distinct
// lower-cased text, in the collation's order, marked " (Nx)" when it occurred N >= 2
// times. The list is replaced by the entries (Sorted on); result gets the table, the
// rows and the counts (UniqueCount anew, DuplicateCount added to). The fold of a
// large text takes seconds (2.2 s for the 2.1 M entries of a 1 GB text, on two busy
// cores): progress may stop it between its stages (ScanStopped).
//
// rowOfRaw, if given, gets for every distinct raw text (by its id in words' pool
// before the fold) the table row it was counted in, kNoRow for a text counted
// nowhere (an empty one): for those who count the raw texts of parts of the list
// apart (several texts in one analysis).
inline constexpr std::uint32_t kNoRow = UINT32_MAX;
void FoldWordList(WordList& words, FoldResult& result, const Collation& collation,
                  ScanProgress* progress = nullptr, BigVector<std::uint32_t>* rowOfRaw = nullptr);

} // namespace telsom
