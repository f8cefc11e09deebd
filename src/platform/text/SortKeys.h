#pragma once

#include "platform/text/Collation.h"
#include "platform/text/Latin1SortKeys.h"

#include <string_view>

namespace telsom {

// Sort keys for one set of texts, all of one kind: table keys (Latin1SortKeys) when
// the table covers every text of the set, since they sort as the collation's own
// keys do at a fraction of the cost; the collation's keys otherwise. The two kinds
// order texts alike but do not compare with each other, so the choice holds for the
// whole set: every text is admitted before the first key is made.
class SortKeys final {
  public:
    SortKeys() : table_(Latin1SortKeys::Get()) {}

    // Takes a text into the set: one the table does not cover gives the whole set
    // the collation's keys.
    void Admit(std::u16string_view text) {
        if (table_ && !table_->Covers(text)) table_ = nullptr;
    }
    bool FromTable() const { return table_ != nullptr; }

    // Appends the key of an admitted text to out (a string of char with any
    // allocator). collation: the one to use on this thread, if the keys are its.
    template <typename Bytes>
    void Append(const Collation& collation, std::u16string_view text, Bytes& out) const {
        if (table_)
            table_->Append(text, out);
        else
            collation.AppendSortKey(text, out);
    }

  private:
    const Latin1SortKeys* table_;
};

} // namespace telsom
