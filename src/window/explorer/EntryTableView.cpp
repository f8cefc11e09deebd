/*
 * Joins keys typed in quick succession into a prefix, kept in typed_ between calls, and moves the
 * current row to the next entry that begins with it.
 */
#include "window/explorer/EntryTableView.h"

#include "window/explorer/EntryTable.h"

#include "platform/text/LowerCase.h"

#include <QApplication>

namespace telsom {

void EntryTableView::keyboardSearch(const QString& search) {
    auto* table = qobject_cast<EntryTable*>(model());
    if (!table || search.isEmpty()) return;
    const bool goesOn =
        sinceTyped_.isValid() && sinceTyped_.elapsed() < QApplication::keyboardInputInterval();
    sinceTyped_.start();
    // One letter again, as at the start: on to the next entry that begins with it.
    const std::u16string letters = LowerCase(search.toStdU16String());
    const bool repeated = goesOn && typed_.size() == 1 && typed_ == letters;
    const bool fresh = !goesOn || repeated;
    if (!repeated) typed_ = goesOn ? typed_ + letters : letters;
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    // A longer prefix may still fit the current row, so it starts there; a fresh or repeated
    // letter starts one row further. Without a current row both start at 0.
    const int from = fresh ? current + 1 : std::max(current, 0);
    const int row = table->RowStartingWith(typed_, from);
    if (row < 0) return;
    const QModelIndex index = table->index(row, EntryTable::Word);
    setCurrentIndex(index);
    scrollTo(index);
}

} // namespace telsom
