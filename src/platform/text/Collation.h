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
    // Appends the sort key to out (a string of char with any allocator): a fold
    // makes half a million keys, and a string each was a heap block each.
    template <typename Bytes> void AppendSortKey(std::u16string_view text, Bytes& out) const {
        const std::size_t at = out.size();
        std::size_t room = text.size() * 2 + 16; // enough for Latin text at this strength
        for (;;) {
            out.resize(at + room);
            const std::size_t need = WriteSortKey(text, out.data() + at, room);
            if (need <= room) {
                out.resize(at + need - 1); // without ICU's final NUL
                return;
            }
            room = need;
        }
    }
    // <0, 0, >0 like strcmp.
    int Compare(std::u16string_view a, std::u16string_view b) const;
    // ICU's collator, set up for this order: for reading its weights.
    const icu::Collator& Native() const { return *collator_; }

  private:
    // Writes the key and a final NUL if they fit in room bytes; returns the room they
    // take (more than room when they did not fit), at least 1.
    std::size_t WriteSortKey(std::u16string_view text, char* to, std::size_t room) const;

    std::unique_ptr<icu::Collator> collator_;
};

} // namespace telsom
