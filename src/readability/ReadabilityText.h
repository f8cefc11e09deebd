#pragma once

#include "readability/Readability.h"

#include <optional>
#include <string>
#include <vector>

namespace telsom::readability {

// The text section of a text's readability, one figure a line in the report's style:
// the figure, then its Dutch caption. Dutch number style: a decimal comma, no grouping.
// The scores and words per sentence show one decimal, syllables per word two (one
// decimal would show nearly every text as 1,5), the long sentences' share a percentage
// with one decimal; a figure without a value shows "—". The times are whole minutes
// and seconds. The longest sentences follow under their own heading.

// value rounded to `decimals` places with a decimal comma ("64,2", "-3,0", "0,0").
std::u16string DecimalCommaText(double value, int decimals);
// A score, or "—" when there is none.
std::u16string ScoreText(const std::optional<double>& value, int decimals = 1);
// Seconds as minutes and seconds, rounded to the second: "0 min 41 s", "12 min 5 s".
std::u16string DurationText(double seconds);

// The section's lines, its heading "Leesbaarheid:" first, without line breaks.
std::vector<std::u16string> ReadabilityLines(const Readability& r);
// The same lines joined with CR LF, as the summary report joins its own.
std::u16string ReadabilitySection(const Readability& r);

} // namespace telsom::readability
