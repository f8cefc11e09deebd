#include "scan/WordFeeder.h"

#include <algorithm>

namespace telsom {

void WordFeeder::Grow(std::size_t room) {
    const std::size_t need = used_ + room + StringPool::kReadAhead;
    text_.resize(std::max({need, text_.size() * 2, std::size_t{4096}}));
}

void WordFeeder::Flush() {
    if (!lengths_.empty()) {
        items_.clear();
        items_.reserve(lengths_.size());
        std::size_t at = 0;
        for (const std::uint32_t length : lengths_) {
            items_.emplace_back(text_.data() + at, length);
            at += length;
        }
        words_.AddAll(items_.data(), items_.size());
    }
    used_ = 0;
    lengths_.clear();
}

} // namespace telsom
