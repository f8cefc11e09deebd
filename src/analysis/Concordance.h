#pragma once

#include "analysis/Occurrences.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace telsom {

// An occurrence with its context ("keyword in context"): at most `width` characters
// of the text on each side, line ends, tabs and other control characters shown as
// blanks so that a row stays one line.
struct ContextRow {
    Occurrence at;
    std::u16string left;
    std::u16string word; // as written
    std::u16string right;
};

// A text's characters kept for the contexts of its occurrences: one byte each where
// the character is at most U+00FF (nearly all of a Dutch text), the others in a
// sorted table beside them.
class HeldText final {
  public:
    void Append(std::u16string_view chars);
    std::uint64_t Size() const { return bytes_.size(); }
    // The characters [from, to), clamped to the text.
    std::u16string Slice(std::uint64_t from, std::uint64_t to) const;
    void Clear();

  private:
    std::string bytes_;
    std::vector<std::pair<std::uint64_t, char16_t>> wide_; // offset, character
};

// The context of o in a text of `size` characters, read through slice(from, to).
ContextRow ContextOf(const Occurrence& o, std::size_t width, std::uint64_t size,
                     const std::function<std::u16string(std::uint64_t, std::uint64_t)>& slice);
ContextRow ContextOf(const HeldText& text, const Occurrence& o, std::size_t width);
ContextRow ContextOf(std::u16string_view text, const Occurrence& o, std::size_t width);

// Finds the occurrences of an entry in a text read in pieces (OccurrenceFinder) and
// hands each on with its context once the text after it is read, in the text's
// order. Holds only the characters that a context may still need.
class ContextFinder final {
  public:
    using RowFound = std::function<void(const ContextRow&)>;
    ContextFinder(std::u16string_view entry, std::size_t width, RowFound found);
    ~ContextFinder();

    void Feed(std::u16string_view chars);
    void Finish();
    // A failed read: the occurrences found so far go out with the context read so
    // far; the item left pending is not finished, as the scan does not finish it.
    void Abandon();
    std::uint64_t Rows() const { return rows_; }

  private:
    void Emit(bool all);

    std::size_t width_;
    RowFound found_;
    std::vector<Occurrence> pending_; // found, waiting for their right context
    std::u16string history_;          // the text from base_ on
    std::uint64_t base_ = 0;
    std::uint64_t rows_ = 0;
    std::unique_ptr<OccurrenceFinder> finder_;
};

} // namespace telsom
