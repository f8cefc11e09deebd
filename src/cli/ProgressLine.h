#pragma once

#include "platform/system/ScanProgress.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace telsom::cli {

// telsom-scan's progress on a terminal: once the work has taken a second, one line
// on standard error, "telsom-scan: 12.3 MB read (45%)", rewritten in place as the
// work goes on and cleared when it ends. main makes one only when standard error is
// a terminal, so that logs and pipes get nothing extra.
class ProgressLine final : public ScanProgress {
  public:
    using Clock = std::chrono::steady_clock;
    using Write = std::function<void(std::string_view)>;
    using Now = std::function<Clock::time_point()>;

    // What the figures count: the bytes read of a file or of standard input, or the
    // characters of a pasted text analysed.
    enum class Unit { Bytes, Characters };

    // The work starts now.
    explicit ProgressLine(Write write, Now now = Clock::now);

    void SetUnit(Unit unit) { unit_ = unit; }
    bool Advance(std::uint64_t done, std::uint64_t total) override;
    // The fold reads nothing: the line keeps its figures, and shows once the second
    // has passed.
    bool Proceed() override;
    // Erases the line if it shows; the next report writes it anew.
    void Clear();

    // The line for these figures; total 0: the size is unknown.
    static std::string Text(Unit unit, std::uint64_t done, std::uint64_t total);

  private:
    void Show();

    Write write_;
    Now now_;
    Clock::time_point start_;
    Clock::time_point shownAt_{};
    Unit unit_ = Unit::Bytes;
    std::uint64_t done_ = 0, total_ = 0;
    std::string shown_; // the text on the terminal, empty when none
};

} // namespace telsom::cli
