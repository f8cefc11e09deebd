#pragma once

#include "words/WordList.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// Appends the words a scan finishes to a word list that keeps their order, in
// batches: one InternAll a batch fetches the slots of the words ahead while the
// current one is looked up.
class WordFeeder final {
  public:
    explicit WordFeeder(WordList& words) : words_(words) {}
    WordFeeder(const WordFeeder&) = delete;
    WordFeeder& operator=(const WordFeeder&) = delete;

    // word: Latin-1, one byte a unit.
    [[gnu::always_inline]] void Add(std::string_view word) { Put<false>(word); }
    // The same for a word of at most kPadded bytes that readable memory follows up to
    // kPadded bytes from its start: it is copied as one block of that size, where a
    // copy by length branches on lengths that change from word to word.
    static constexpr std::size_t kPadded = 16;
    [[gnu::always_inline]] void AddPadded(std::string_view word) { Put<true>(word); }
    // Every word added so far is in the list.
    void Flush();

  private:
    // 16 Ki words: about 100 KB a batch.
    static constexpr std::size_t kBatchWords = 16 * 1024;

    // A word is a few bytes: copied in place without a library call.
    static void CopyShort(char* to, const char* from, std::size_t n) {
        if (n >= 8 && n <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n < 4) {
            for (std::size_t i = 0; i < n; ++i)
                to[i] = from[i];
        } else {
            std::memcpy(to, from, n);
        }
    }
    template <bool kIsPadded> [[gnu::always_inline]] void Put(std::string_view word) {
        static_assert(kPadded <= StringPool::kReadAhead); // the batch's padding takes the rest
        const std::size_t n = word.size();
        if (used_ + n + StringPool::kReadAhead > text_.size()) Grow(n);
        if constexpr (kIsPadded)
            std::memcpy(text_.data() + used_, word.data(), kPadded);
        else
            CopyShort(text_.data() + used_, word.data(), n);
        used_ += n;
        lengths_.push_back(static_cast<std::uint32_t>(n));
        if (lengths_.size() >= kBatchWords) Flush();
    }
    void Grow(std::size_t room);

    WordList& words_;
    // The batch's words one after another in text_[0, used_); at least kReadAhead
    // bytes of it follow, which the list's lookups read into.
    std::string text_;
    std::size_t used_ = 0;
    std::vector<std::uint32_t> lengths_;
    std::vector<std::string_view> items_;
};

} // namespace telsom
