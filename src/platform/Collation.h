#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace telsom {

// The sorted list's alphabetical order: ICU's root collation (there is no Dutch
// tailoring) at secondary strength, so letter case is ignored and accents count.
// Punctuation is not ignorable: a blank and a colon sort before digits, digits
// before letters, which the count view's right-aligned entries rely on.
class Collation final {
public:
    Collation();
    ~Collation();
    Collation(const Collation&) = delete;
    Collation& operator=(const Collation&) = delete;

    // A byte string whose memcmp order is the collation order.
    std::string SortKey(std::u16string_view text) const;
    // <0, 0, >0 like strcmp.
    int Compare(std::u16string_view a, std::u16string_view b) const;

private:
    std::unique_ptr<icu::Collator> collator_;
};

} // namespace telsom
