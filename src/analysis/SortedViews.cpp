/*
 * Swaps the word list for a view by length or count and back; each view overwrites ListBackup, so
 * RestoreList belongs between two views.
 */
#include "analysis/Letter.h"

#include "words/Views.h"

namespace telsom {

void Letter::SortByLength() {
    state_.ListBackup = words_.Text();
    words_.Clear();
    words_.SetSorted(false);
    words_.AddAll(LengthViewEntries(state_));
}

void Letter::SortByCount() {
    state_.ListBackup = words_.Text();
    words_.Clear();
    words_.SetSorted(true);
    words_.AddAll(CountViewEntries(state_));
}

void Letter::RestoreList() {
    words_.Clear();
    words_.SetText(state_.ListBackup);
}

} // namespace telsom
