/*
 * Sets up one ICU collator in the constructor, which the const methods then use for keys and
 * comparisons. SortKey goes through AppendSortKey, which calls WriteSortKey and, if the key did
 * not fit, calls it again with the room it asked for.
 */
#include "platform/text/Collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <stdexcept>

namespace telsom {

Collation::Collation() {
    UErrorCode status = U_ZERO_ERROR;
    collator_.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !collator_)
        throw std::runtime_error(std::string("ICU collator unavailable: ") + u_errorName(status));
    collator_->setStrength(icu::Collator::SECONDARY);
    collator_->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
}

Collation::~Collation() = default;

std::string Collation::SortKey(std::u16string_view text) const {
    std::string key;
    AppendSortKey(text, key);
    return key;
}

std::size_t Collation::WriteSortKey(std::u16string_view text, char* to, std::size_t room) const {
    // ICU returns the full size of the key, its final NUL included, even when that exceeds room;
    // AppendSortKey's retry depends on this.
    const int32_t need =
        collator_->getSortKey(text.data(), static_cast<int32_t>(text.size()),
                              reinterpret_cast<uint8_t*>(to), static_cast<int32_t>(room));
    // Never 0, since AppendSortKey subtracts one for the NUL and would wrap around.
    return need > 0 ? static_cast<std::size_t>(need) : 1;
}

int Collation::Compare(std::u16string_view a, std::u16string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    return collator_->compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                              static_cast<int32_t>(b.size()), status);
}

} // namespace telsom
