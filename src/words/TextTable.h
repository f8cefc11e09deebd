#pragma once

#include "platform/memory/BigAllocator.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// A read-mostly list of texts in one buffer: the folded table of a 100 MB text has
// half a million entries, and a string each cost a heap block for every entry
// longer than the short-string buffer (a quarter of the fold's time went into those
// allocations) and 32 bytes beside its units.
class TextTable final {
  public:
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::u16string_view operator[](std::size_t i) const {
        const std::size_t from = i == 0 ? 0 : ends_[i - 1];
        return std::u16string_view(units_.data() + from, ends_[i] - from);
    }

    // Room for this many texts of this many units in all.
    void reserve(std::size_t texts, std::size_t units) {
        ends_.reserve(texts);
        units_.reserve(units);
    }
    // A table made in ranges side by side: ResizeUnset gives it its final size, its
    // texts unset; then each range, on a thread of its own, writes its texts in order
    // with Place, starting at the sum of the lengths of the texts before it.
    void ResizeUnset(std::size_t texts, std::size_t units) {
        units_.resize(units);
        ends_.resize(texts);
    }
    // Writes text i from unit at; returns the unit after it.
    std::size_t Place(std::size_t i, std::size_t at, std::u16string_view text) {
        std::copy(text.begin(), text.end(), units_.data() + at);
        ends_[i] = at + text.size();
        return ends_[i];
    }
    void push_back(std::u16string_view text) {
        units_.insert(units_.end(), text.begin(), text.end());
        ends_.push_back(units_.size());
    }
    void clear() {
        units_.clear();
        ends_.clear();
    }
    // Gives the memory back, not only the content.
    void release() {
        BigRawVector<char16_t>().swap(units_);
        BigRawVector<std::size_t>().swap(ends_);
    }

    friend bool operator==(const TextTable& a, const TextTable& b) {
        return a.units_ == b.units_ && a.ends_ == b.ends_;
    }
    friend bool operator==(const TextTable& a, const std::vector<std::u16string>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < b.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

  private:
    // Unset when grown: ResizeUnset's pages are first touched by the threads that fill
    // them.
    BigRawVector<char16_t> units_;
    BigRawVector<std::size_t> ends_; // ends_[i]: one past the last unit of text i
};

} // namespace telsom
