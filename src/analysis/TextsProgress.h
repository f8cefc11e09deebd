#pragma once

#include "platform/system/ScanProgress.h"
#include "platform/text/TextSource.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace telsom {

// The progress of several texts read one after another as one figure, which runs once
// from 0 to their total: the sizes of the texts done with (read to their end, failed
// or skipped alike) and the bytes read of the current one, of the sum of the sizes
// the sources tell before any is opened. A text that grew counts no more than its
// size, and one that shrank jumps to its size at its end, so that the figure neither
// goes back nor passes the total. With a size that cannot be told ahead (a pipe) the
// total is 0 and the figure is the bytes read of all the texts, as for a pipe alone.
// One text reports as it would alone: straight to the outer progress.
//
// The texts' readings report to it as to any progress (their bytes read of their
// size); it passes the figure and the stop requests on.
class TextsProgress final : public ScanProgress {
  public:
    // outer: null for none. Asks each source its size (TextSource::SizeBeforeOpen).
    TextsProgress(ScanProgress* outer, std::span<TextSource* const> sources);

    // The sum of the sizes that are known, for reserving ahead.
    std::uint64_t ExpectedBytes() const { return expected_; }
    // What the current text's reading reports to.
    ScanProgress* ForText() { return outer_ && sizes_.size() > 1 ? this : outer_; }
    // The current text is done with, however it ended; the next one follows. Reports
    // the figure when it moved, and throws ScanStopped when that asks to stop.
    void EndText();

    bool Advance(std::uint64_t done, std::uint64_t total) override;
    bool Proceed() override { return !outer_ || outer_->Proceed(); }

  private:
    bool Report(std::uint64_t figure);

    ScanProgress* outer_;
    std::vector<std::uint64_t> sizes_; // told ahead, 0 when unknown
    std::uint64_t expected_ = 0;
    std::uint64_t total_ = 0; // what the outer progress hears: 0 when a size is unknown
    std::size_t current_ = 0;
    std::uint64_t finished_ = 0; // what the texts before the current one count
    std::uint64_t read_ = 0;     // the most read of the current text (a failed read reads again)
    std::uint64_t shown_ = 0;
};

} // namespace telsom
