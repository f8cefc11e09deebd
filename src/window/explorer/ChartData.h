#pragma once

#include "analysis/AnalysisResult.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace telsom {

class EntryTable;

// One bar of a chart: its label under the axis and its height.
struct ChartBar {
    QString label;
    std::int64_t value;

    bool operator==(const ChartBar&) const = default;
};

// The most frequent entries' bars: as many as stay readable at the window's first size.
inline constexpr std::size_t kMostFrequentBars = 25;

// The "Grafiek" tab's most frequent entries: the table's shown rows (its filter and
// options applied) by count, highest first, ties in the list's order, whatever column
// the table is sorted by; at most n of them.
std::vector<ChartBar> MostFrequent(const EntryTable& table, std::size_t n);

// Lengths from 1 to this one get a bar each; longer words share the last bar ("30+"),
// so that one very long item does not squeeze every other bar.
inline constexpr std::size_t kLongestLengthBar = 30;

// The word lengths over all occurrences: each entry's length (UTF-16 units, as the
// table's Lengte column) weighted by its count, every entry of the list counted
// whatever the table hides. Bars from length 1 up to the longest length that occurs,
// lengths in between that do not occur included with 0.
std::vector<ChartBar> LengthDistribution(const std::vector<AnalysisResult::Entry>& entries);

} // namespace telsom
