/*
 * Folds the readings of several texts into one running figure: Advance raises it within the
 * current text, EndText banks that text's share and moves on, and both pass through Report, whose
 * maximum keeps it from falling.
 */
#include "analysis/TextsProgress.h"

#include <algorithm>

namespace telsom {

TextsProgress::TextsProgress(ScanProgress* outer, std::span<TextSource* const> sources)
    : outer_(outer) {
    bool allKnown = true;
    for (const TextSource* source : sources) {
        const std::optional<std::uint64_t> size = source->SizeBeforeOpen();
        allKnown = allKnown && size.has_value();
        sizes_.push_back(size.value_or(0));
        expected_ += sizes_.back();
    }
    total_ = allKnown ? expected_ : 0;
}

bool TextsProgress::Advance(std::uint64_t done, std::uint64_t) {
    read_ = std::max(read_, done);
    const std::uint64_t size = current_ < sizes_.size() ? sizes_[current_] : 0;
    // With sizes 100 and 50, a first text that grows to 120 bytes reports 100 of 150, leaving the
    // second its 50.
    return Report(finished_ + (total_ != 0 ? std::min(read_, size) : read_));
}

void TextsProgress::EndText() {
    // Past this line outer_ is not null, which Report relies on.
    if (ForText() != this) return;
    const std::uint64_t size = current_ < sizes_.size() ? sizes_[current_] : 0;
    finished_ += total_ != 0 ? size : read_;
    read_ = 0;
    ++current_;
    if (finished_ > shown_ && !Report(finished_)) throw ScanStopped();
}

bool TextsProgress::Report(std::uint64_t figure) {
    shown_ = std::max(shown_, figure);
    return outer_->Advance(shown_, total_);
}

} // namespace telsom
