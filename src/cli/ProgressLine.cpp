/*
 * Turns progress reports into one terminal line rewritten in place. Advance stores new figures,
 * Proceed keeps the old ones, and both go through Show, which decides by the clock whether to
 * write. The text last written stays in shown_: it prevents equal rewrites, tells how many columns
 * to blank, and is empty when no line stands.
 */
#include "cli/ProgressLine.h"

#include "platform/text/ReadAmount.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace telsom::cli {

namespace {

// Shorter work ends before a line would help; a line shown sooner would flicker.
constexpr auto kFirstAfter = std::chrono::seconds(1);
// Ten rewrites a second read smoothly and cost nothing beside a block's analysis.
constexpr auto kEvery = std::chrono::milliseconds(100);

} // namespace

// start_ calls now_, as the parameter has been moved from by then; so now_ must stay declared
// before start_.
ProgressLine::ProgressLine(Write write, Now now)
    : write_(std::move(write)), now_(std::move(now)), start_(now_()) {}

std::string ProgressLine::Text(Unit unit, std::uint64_t done, std::uint64_t total) {
    // Called only with a total other than 0, as it divides by it. 45 of 60 gives 75; a done beyond
    // total stays at 100.
    const auto percent = [&] { return std::min<std::uint64_t>(100, done * 100 / total); };
    char text[80];
    if (unit == Unit::Characters) {
        std::snprintf(text, sizeof text, "telsom-scan: analysing, %llu%%",
                      static_cast<unsigned long long>(total ? percent() : 0));
        return text;
    }
    const ReadAmount amount = ReadAmountOf(done);
    const char* unitName = amount.unit == ReadAmount::Unit::Kilobytes ? "kB" : "MB";
    if (total == 0)
        std::snprintf(text, sizeof text, "telsom-scan: %.1f %s read", amount.value, unitName);
    else
        std::snprintf(text, sizeof text, "telsom-scan: %.1f %s read (%llu%%)", amount.value,
                      unitName, static_cast<unsigned long long>(percent()));
    return text;
}

bool ProgressLine::Advance(std::uint64_t done, std::uint64_t total) {
    done_ = done;
    total_ = total;
    Show();
    return true;
}

bool ProgressLine::Proceed() {
    Show();
    return true;
}

void ProgressLine::Show() {
    const Clock::time_point now = now_();
    // The interval counts only while a line stands, so the first report after Clear is written
    // without waiting for it.
    if (now - start_ < kFirstAfter || (!shown_.empty() && now - shownAt_ < kEvery)) return;
    std::string text = Text(unit_, done_, total_);
    if (text == shown_) return;
    // Blanks over what a longer line left.
    const std::size_t width = text.size();
    // After 30 columns, a text of 28 gets two blanks; the resize below drops them again, so that
    // shown_ can equal the next bare text.
    if (shown_.size() > width) text.append(shown_.size() - width, ' ');
    write_('\r' + text);
    text.resize(width);
    shown_ = std::move(text);
    shownAt_ = now;
}

void ProgressLine::Clear() {
    if (shown_.empty()) return;
    write_('\r' + std::string(shown_.size(), ' ') + '\r');
    shown_.clear();
}

} // namespace telsom::cli
